#pragma once

#include <filesystem>

#include "platform/render/SpriteSource.h"

namespace eng {

// Sprites straight from an art folder: "<folder>/<name>.svg". Used by tests and while authoring,
// before the art is packed. Names are checked like pack entry names, so none escapes the folder.
class FolderSpriteSource final : public SpriteSource {
public:
    explicit FolderSpriteSource(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::optional<std::vector<std::uint8_t>> ReadSprite(std::string_view name) override;

private:
    std::filesystem::path folder_;
};

}  // namespace eng
