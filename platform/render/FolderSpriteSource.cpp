#include "platform/render/FolderSpriteSource.h"

#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/AssetPack.h"

namespace eng {

std::optional<std::vector<std::uint8_t>> FolderSpriteSource::ReadSprite(std::string_view name) {
    if (AssetPack::CheckEntryName(name).has_value()) return std::nullopt;
    std::filesystem::path file = folder_ / std::filesystem::u8path(std::string(name) + ".svg");
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace eng
