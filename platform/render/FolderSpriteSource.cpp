#include "platform/render/FolderSpriteSource.h"

#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/AssetPack.h"

namespace eng {

std::optional<std::vector<std::uint8_t>> FolderSpriteSource::ReadSprite(std::string_view name) {
    if (AssetPack::CheckEntryName(name).has_value()) return std::nullopt;
    // Names are UTF-8; u8path is deprecated in C++20, a char8_t string says the same.
    const std::string base = std::string(name) + ".svg";
    std::filesystem::path file = folder_ / std::u8string(base.begin(), base.end());
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace eng
