/*
 * Keeps text and integer settings in memory and stores them as one JSON object. Load fills the
 * map, getters and setters work on the map alone, and changes reach the disk only through Save. A
 * file that Load cannot use is moved aside and the map stays empty, so getters return their
 * fallbacks. If that move fails, brokenFileInPlace_ stays set and Save must succeed in moving the
 * file before it writes. Writing goes through a temporary file and a rename, so a failed write
 * leaves the previous file as it was.
 */
#include "engine/storage/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/BrokenFiles.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

using ValueMap = std::map<std::string, std::variant<std::string, int>, std::less<>>;

// Why the file's contents cannot be used at all, or nothing when they can. A key whose value is
// neither text nor an int is left out and named in `dropped`, with the reason: one odd value must
// not cost the player every other setting.
std::optional<std::string> ParseValues(const std::string& text, ValueMap& out,
                                       std::vector<std::pair<std::string, std::string>>& dropped) {
    // The false turns off exceptions: bad text comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "is not valid JSON";
    if (!doc.is_object()) return "is not a JSON object";
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            out[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            // Either signedness may hold the number; both must fit an int.
            const bool fits =
                value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                    : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
            // 2147483648 is one over INT_MAX and is dropped, while -2147483648 still fits. Once
            // the range is checked, the signed read loses nothing.
            if (fits)
                out[key] = static_cast<int>(value.get<std::int64_t>());
            else
                dropped.emplace_back(key, "an integer out of range");
        } else {
            // Fractions, booleans, null, arrays and objects end here. Even 3.0 does, since it
            // parses as floating point.
            dropped.emplace_back(key, "a value that is neither text nor an integer");
        }
    }
    return std::nullopt;
}

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop moves on by what was taken until
        // nothing is left.
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

Settings::Settings(fs::path file, Log& log) : file_(std::move(file)), log_(log) {}

void Settings::Load() {
    // Cleared before anything can fail, so each early return below leaves defaults and not values
    // from an earlier load.
    values_.clear();
    brokenFileInPlace_ = false;
    RemoveLeftoverTemporaryFiles();

    std::error_code ec;
    fs::file_status status = fs::status(file_, ec);
    if (status.type() == fs::file_type::not_found) return;  // first run
    // A folder lands here, and so does a path whose status could not be read.
    if (!fs::is_regular_file(status)) {
        MoveBrokenFileAside("is not a readable file");
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in.is_open()) {
        MoveBrokenFileAside("cannot be read");
        return;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        MoveBrokenFileAside("cannot be read");
        return;
    }
    ValueMap loaded;
    std::vector<std::pair<std::string, std::string>> dropped;
    if (auto problem = ParseValues(text, loaded, dropped)) {
        MoveBrokenFileAside(*problem);
        return;
    }
    // Dropped keys are not in the map, so the next Save writes the file without them.
    for (const auto& [key, why] : dropped)
        log_.Line("settings: ", file_.string(), " has ", why, " for \"", key, "\"; that key is dropped");
    values_ = std::move(loaded);
}

void Settings::RemoveLeftoverTemporaryFiles() {
    // A save killed between creating its temporary file and the rename leaves it behind.
    const std::string prefix = file_.filename().string() + kTemporarySuffix;
    const fs::path folder = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // mkstemp in WriteFile swaps the trailing letters for others of the same count, so only
        // names of exactly that length match. Other files that merely share the prefix stay.
        if (name.size() != prefix.size() + kTemporaryLetters || !name.starts_with(prefix)) continue;
        // A separate error code keeps one failed removal from ending the scan, which stops on ec.
        std::error_code removed;
        if (!it->is_regular_file(removed) || !fs::remove(it->path(), removed)) continue;
        log_.Line("settings: removed ", name, ", left over from a save that did not finish");
    }
}

void Settings::MoveBrokenFileAside(std::string_view reason) {
    std::error_code ec;
    if (auto aside = BrokenFiles::MoveAside(file_, {}, ec)) {
        brokenFileInPlace_ = false;
        log_.Line("settings: ", file_.string(), " ", reason, "; moved aside to ", aside->filename().string(),
                  ", using defaults");
        return;
    }
    // Save reads this flag and will not write over the file while it is set.
    brokenFileInPlace_ = true;
    log_.Line("settings: ", file_.string(), " ", reason, "; could not move it aside (", ec.message(),
              "), using defaults");
}

bool Settings::Save() {
    if (brokenFileInPlace_) {
        MoveBrokenFileAside("was broken at load");
        // MoveBrokenFileAside clears the flag when it succeeds, so it is tested again here.
        if (brokenFileInPlace_) {
            log_.Line("settings: not saved, the broken file ", file_.string(), " is still in the way");
            return false;
        }
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& entry : values_) {
        const std::string& key = entry.first;  // clang 14 cannot capture a structured binding
        // The visitor sees the held type, so an int is written as a JSON number and text as a JSON
        // string, the distinction ParseValues relies on when loading.
        std::visit([&doc, &key](const auto& v) { doc[key] = v; }, entry.second);
    }
    // Text that is not valid UTF-8 is written with replacement characters rather than failing.
    std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    return WriteFile(text);
}

bool Settings::WriteFile(const std::string& text) {
    // The error number is a parameter because cleaning up or logging may change errno before it is
    // turned into text.
    auto fail = [this](std::string_view what, int error) {
        log_.Line("settings: could not save ", file_.string(), ": ", what, ": ", std::strerror(error));
        return false;
    };

    // The temporary file sits in the same folder so the rename cannot cross file systems.
    std::string pattern = file_.string() + kTemporarySuffix + std::string(kTemporaryLetters, 'X');
    // mkstemp writes the chosen letters into its argument, so it needs a writable, null-terminated
    // buffer. Afterwards the buffer holds the real name for unlink and rename.
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    int fd = ::mkstemp(tempName.data());
    if (fd < 0) return fail("cannot create a temporary file", errno);

    auto discard = [&tempName](int openFd) {
        // errno is saved first, since close and unlink can overwrite it.
        int error = errno;
        if (openFd >= 0) ::close(openFd);
        ::unlink(tempName.data());
        return error;
    };
    if (!WriteAll(fd, text)) return fail("cannot write", discard(fd));
    // The contents must reach the disk before the rename, or a power cut could leave the final
    // name on an incomplete file.
    if (::fsync(fd) != 0) return fail("cannot flush", discard(fd));
    // The descriptor is not to be closed a second time even when close fails, hence -1.
    if (::close(fd) != 0) return fail("cannot close", discard(-1));
    if (::rename(tempName.data(), file_.c_str()) != 0) return fail("cannot replace the file", discard(-1));

    // Make the rename itself durable; some file systems refuse to sync a folder, which is harmless.
    fs::path folder = file_.parent_path();
    // A bare file name has an empty parent path, which stands for the current folder.
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    // The new file is already in place, so trouble syncing the folder does not turn the save into
    // a failure.
    return true;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    // There is no conversion between types: a key holding the number 5 gives the fallback here,
    // just as the text "5" does in GetInt.
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::string(fallback);
}

int Settings::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* number = std::get_if<int>(&it->second)) return *number;
    return fallback;
}

void Settings::SetString(std::string_view key, std::string value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // Assigning replaces the held type too, so a key that was an int becomes text.
        it->second = std::move(value);
    }
}

void Settings::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
}

bool Settings::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// Removing an absent key does nothing. The file keeps a removed key until the next successful
// Save.
void Settings::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

}  // namespace eng
