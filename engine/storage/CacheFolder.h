#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace eng {

// The user's cache folder for this game: $XDG_CACHE_HOME/soramine, else $HOME/.cache/soramine
// (relative values are ignored, as the XDG rules say). What is kept there can always be made
// again, so callers treat a missing or unwritable folder as "no cache".
class CacheFolder {
public:
    static std::optional<std::filesystem::path> Resolve(std::string_view xdgCacheHome, std::string_view home);
    // From this process's environment.
    static std::optional<std::filesystem::path> FromEnvironment();
};

}  // namespace eng
