/*
 * Names the user's cache folder from environment values without creating it or checking that it
 * exists.
 */
#include "engine/storage/CacheFolder.h"

#include <cstdlib>

namespace eng {

std::optional<std::filesystem::path> CacheFolder::Resolve(std::string_view xdgCacheHome,
                                                          std::string_view home) {
    std::filesystem::path xdg(xdgCacheHome);
    if (!xdgCacheHome.empty() && xdg.is_absolute()) return xdg / "soramine";
    std::filesystem::path h(home);
    if (!home.empty() && h.is_absolute()) return h / ".cache" / "soramine";
    return std::nullopt;
}

std::optional<std::filesystem::path> CacheFolder::FromEnvironment() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // A string_view must not be built from a null pointer, so an unset variable becomes empty
    // text, which Resolve passes over.
    return Resolve(xdg ? xdg : "", home ? home : "");
}

}  // namespace eng
