#pragma once

#include "engine/assets/AssetPack.h"
#include "platform/render/SpriteSource.h"

namespace eng {

// Sprites from the asset pack: entries "sprites/<name>". The pack must outlive this source.
class PackSpriteSource final : public SpriteSource {
public:
    explicit PackSpriteSource(const AssetPack& pack) : pack_(pack) {}
    std::optional<std::vector<std::uint8_t>> ReadSprite(std::string_view name) override;

private:
    const AssetPack& pack_;
};

}  // namespace eng
