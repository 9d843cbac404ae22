#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// A font file and the face inside it (collections such as .ttc hold several).
struct FontFace {
    std::filesystem::path path;
    int index = 0;
    std::string family;
};

// What to look for: fontconfig patterns tried in order. A pattern naming a family only accepts
// that family; every candidate must cover `mustCover`.
struct FontQuery {
    std::vector<std::string> patterns{"Noto Sans CJK JP:lang=ja", ":lang=ja"};
    std::u32string mustCover = U"あア漢字。";
};

// Finds the game's Japanese font through fontconfig.
class FontLocator {
public:
    // The first face that satisfies the query; otherwise nothing and `error` says what to install.
    static std::optional<FontFace> Find(const FontQuery& query, std::string& error);

    static std::string MissingFontMessage(const FontQuery& query);
};

}  // namespace eng
