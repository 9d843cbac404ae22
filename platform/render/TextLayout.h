#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"

namespace eng {

// Where each character of a TextDraw goes inside its box, in the box's local units (y up).
// Pure arithmetic over a measuring function, so it can be checked without a font.
//
// Lines wrap at the box width where the engine's LineBreaker puts them (Japanese line-breaking
// rules, two-line paragraphs balanced); "\n" always breaks. A zero or negative width never wraps.
// Lines taller than the box still draw (the box sets where text starts, not a clip).
//
// Every code point of the text counts toward visibleChars, newlines and spaces included, and the
// layout is always of the whole text, so revealing characters never moves the ones shown.
struct TextLayout {
    struct Glyph {
        char32_t code = 0;
        int index = 0;  // code point position in the whole text
        int run = 0;
        Vec2 pen;  // x of the glyph origin, y of the baseline
        float size = 0;
        float advance = 0;
    };
    struct Line {
        float top = 0;       // y of the line's top edge
        float height = 0;    // lineSpacing x the largest size on the line
        float baseline = 0;  // y
        float left = 0;      // x where the line starts after alignment
        float width = 0;     // without trailing spaces
    };

    std::vector<Glyph> glyphs;  // only what draws: no newlines, no spaces swallowed by a wrap
    std::vector<Line> lines;
    int codePoints = 0;

    // Advance of a code point at a size, both in local units.
    using Advance = std::function<float(char32_t code, float size)>;

    // ascent: how far below the top of a character's em box its baseline sits, as a fraction of the
    // size; lines centre their largest em box in the line height.
    static TextLayout Build(const TextDraw& text, const Advance& advance, float ascent);

    // UTF-8 to code points; a malformed sequence becomes U+FFFD.
    static std::u32string Decode(std::string_view utf8);
};

}  // namespace eng
