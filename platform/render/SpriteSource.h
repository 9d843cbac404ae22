#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

// Where the renderer takes sprite sources from: the SVG text of "sprites/<name>".
class SpriteSource {
public:
    virtual ~SpriteSource() = default;
    // The bytes of the named sprite, or nothing when there is no such sprite.
    virtual std::optional<std::vector<std::uint8_t>> ReadSprite(std::string_view name) = 0;
};

}  // namespace eng
