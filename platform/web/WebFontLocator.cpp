// The browser build's FontLocator: no fontconfig there. The site carries a subset of Noto Sans
// CJK JP holding every character the game shows (scripts/web-font.sh), at a fixed place.
#include "platform/render/FontLocator.h"

#include <system_error>

namespace eng {

namespace {

constexpr const char* kSubset = "/fonts/soramine-jp.otf";

}  // namespace

std::string FontLocator::MissingFontMessage(const FontQuery& /*query*/) {
    return std::string("no Japanese font: the site lacks ") + kSubset + " (made by scripts/web-font.sh)";
}

std::optional<FontFace> FontLocator::Find(const FontQuery& query, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(kSubset, ec)) {
        error = MissingFontMessage(query);
        return std::nullopt;
    }
    return FontFace{kSubset, 0, "Noto Sans CJK JP"};
}

}  // namespace eng
