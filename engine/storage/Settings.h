#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Log;

// The player's stored preferences: text and integer values by key. Changes live in memory until
// Save, which replaces the file in one step so a crash never leaves half a file behind.
class Settings {
public:
    Settings(std::filesystem::path file, Log& log);

    // Replaces the values in memory with the file's. A missing file is an empty store. A file that
    // cannot be read, is not JSON, or is not an object is renamed aside as "settings.json.broken-N"
    // (never deleted; the newest few are kept), logged once, and the store starts empty. A key
    // whose value is neither text nor an int is dropped with a log line; the others are kept.
    // Temporary files left by a save that was killed are removed.
    void Load();

    // Writes every value. On failure returns false and logs; the values in memory are kept.
    bool Save();

    // A key that is missing or holds the other kind of value reads as the fallback.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<std::string, int>;

    static constexpr const char* kTemporarySuffix = ".tmp-";
    static constexpr std::size_t kTemporaryLetters = 6;  // mkstemp's XXXXXX

    void MoveBrokenFileAside(std::string_view reason);
    void RemoveLeftoverTemporaryFiles();
    bool WriteFile(const std::string& text);

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, Value, std::less<>> values_;
    // A broken file that could not be renamed aside; Save must not overwrite it.
    bool brokenFileInPlace_ = false;
};

}  // namespace eng
