#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>

namespace eng {

// A stored file the game cannot use is renamed aside as "<name>.broken-N" rather than deleted, so
// whatever the player had can still be looked at. N counts up from the highest one there, and only
// the newest few are kept: a file that breaks on every launch must not fill the folder.
class BrokenFiles {
public:
    static constexpr int kKept = 3;

    // Renames `file` to "<file>.broken-N" and each companion "<file><suffix>" that exists to
    // "<file>.broken-N<suffix>" (a database keeps its write-ahead log beside it), then removes the
    // sets older than the newest kKept. Returns the new name; nothing, with `error` set, when `file`
    // could not be renamed (then nothing was changed).
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                          std::span<const std::string_view> companions,
                                                          std::error_code& error);
};

}  // namespace eng
