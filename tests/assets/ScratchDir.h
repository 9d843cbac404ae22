/*
 * Declares a temporary folder for tests, tied to the life of one object, with helpers for the
 * files in it.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace assets_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    // A copy would remove the same folder a second time, while the other object still used it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

    // Static, so the path is taken as given; build it with operator/ to stay inside the folder.
    static void Write(const std::filesystem::path& file, std::string_view text);
    static void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
    static std::vector<std::uint8_t> Read(const std::filesystem::path& file);

private:
    std::filesystem::path path_;
};

}  // namespace assets_test
