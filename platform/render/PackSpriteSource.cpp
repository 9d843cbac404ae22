/*
 * Prefixes the sprite's name to form its pack entry, and turns a failed read into an empty result.
 */
#include "platform/render/PackSpriteSource.h"

#include <string>

namespace eng {

std::optional<std::vector<std::uint8_t>> PackSpriteSource::ReadSprite(std::string_view name) {
    std::string entry = "sprites/";
    entry += name;
    auto bytes = pack_.Read(entry);
    if (!bytes) return std::nullopt;
    return std::move(bytes).value();
}

}  // namespace eng
