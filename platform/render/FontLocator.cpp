/*
 * Searches fontconfig for a font file that holds a set of required characters. Find loads the
 * configuration, builds the character set once and tries the patterns in order, stopping at the
 * first that yields a face. TryPattern has the fonts sorted by closeness to the pattern, then
 * applies its own family and coverage tests, because sorting ranks fonts without enforcing either.
 */
#include "platform/render/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace eng {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct CharSetDeleter {
    void operator()(FcCharSet* s) const { FcCharSetDestroy(s); }
};

const FcChar8* Chars(const std::string& s) {
    return reinterpret_cast<const FcChar8*>(s.c_str());
}

bool HasFamily(FcPattern* font, const std::string& family) {
    FcChar8* value = nullptr;
    // A font can list several family names, for example in different languages, so each index is
    // tried until fontconfig reports no more.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(value, Chars(family)) == 0) return true;
    }
    return false;
}

std::optional<FontFace> TryPattern(FcConfig* config, const std::string& text, FcCharSet* required) {
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcNameParse(Chars(text)));
    if (!pattern) return std::nullopt;

    // Read the asked-for family before substitution adds fallback families to the pattern.
    std::string family;
    // ":lang=ja" names no family, so `family` stays empty and the family test below is skipped;
    // "Noto Sans CJK JP:lang=ja" demands that family.
    if (FcChar8* value = nullptr; FcPatternGetString(pattern.get(), FC_FAMILY, 0, &value) == FcResultMatch) {
        family = reinterpret_cast<const char*>(value);
    }
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off. With it on, fontconfig would drop fonts that add no new
    // characters to those ranked earlier, and a font that passes the tests below could be among
    // them.
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
        FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
    if (!fonts) return std::nullopt;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        if (!family.empty() && !HasFamily(font, family)) continue;
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
        // The order of the arguments matters: the required set must lie inside the font's.
        // Swapped, the test would accept fonts holding nothing beyond the required characters.
        if (!FcCharSetIsSubset(required, charset)) continue;
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        FontFace face;
        // The strings belong to the pattern, which may go when `fonts` is released on return, so
        // the face takes copies.
        face.path = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
        if (FcChar8* name = nullptr; FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch) {
            face.family = reinterpret_cast<const char*>(name);
        }
        return face;
    }
    return std::nullopt;
}

}  // namespace

std::string FontLocator::MissingFontMessage(const FontQuery& query) {
    std::string tried;
    for (const auto& p : query.patterns) {
        if (!tried.empty()) tried += ", ";
        tried += "\"" + p + "\"";
    }
    return "no Japanese font found (tried " + tried +
           "); install the Debian package fonts-noto-cjk, or point the renderer at a font file";
}

std::optional<FontFace> FontLocator::Find(const FontQuery& query, std::string& error) {
    // A configuration of our own, released after the lookup (the shared one is never freed).
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config) {
        error = "fontconfig could not start; " + MissingFontMessage(query);
        return std::nullopt;
    }
    // With an empty `mustCover` this set stays empty, and coverage then rejects no font that
    // reports a charset.
    std::unique_ptr<FcCharSet, CharSetDeleter> required(FcCharSetCreate());
    for (char32_t c : query.mustCover)
        FcCharSetAddChar(required.get(), static_cast<FcChar32>(c));
    for (const auto& pattern : query.patterns) {
        // An earlier pattern wins outright; matches from different patterns are never compared.
        if (auto face = TryPattern(config.get(), pattern, required.get())) return face;
    }
    error = MissingFontMessage(query);
    return std::nullopt;
}

}  // namespace eng
