#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// Writes an ARGB8888 surface as an 8-bit RGBA PNG. Screenshots favour speed over size: a fast
// zlib level and the Sub filter, which keeps flat areas of a drawn screen small all the same.
class PngWriter {
public:
    static constexpr int kFastLevel = 1;

    // The reason on failure; nothing is left behind under `file` then.
    static std::optional<std::string> Write(const SDL_Surface& surface, const std::filesystem::path& file,
                                            int level = kFastLevel);
};

}  // namespace eng
