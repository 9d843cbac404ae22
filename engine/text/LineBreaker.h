#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace eng {

// Where the lines of one paragraph break, for every label of the game. Pure arithmetic over the
// characters' advances, so it can be checked without a font.
//
// Japanese rules (kinsoku): closing punctuation, small kana and the prolonged sound mark never
// begin a line, opening brackets never end one; otherwise a break may fall between any two CJK
// characters. Latin text breaks at spaces, which hang at the end of the line and are swallowed at
// the start of the next; a word wider than the line breaks where it must.
//
// A paragraph that takes two or three lines is balanced: its breaks move to where the lines are
// about as long, preferring a place after punctuation or at the start of a new phrase, so that the
// last line is never a stub such as 「た。」 or 「う。」 alone; two lines that could only break
// inside a word take three when those break none. Longer paragraphs fill each line.
class LineBreaker {
public:
    struct Glyph {
        char32_t code = 0;
        float advance = 0;
    };
    // Glyphs [begin, end) of the paragraph; spaces swallowed at a wrap are outside every line.
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    // The lines of a paragraph (no newlines in it) set in lines at most `limit` wide; a zero or
    // negative limit never wraps. An empty paragraph is one empty line.
    static std::vector<Line> Break(std::span<const Glyph> glyphs, float limit);

    static bool IsWide(char32_t c);
    static bool IsSpace(char32_t c);
    static bool NoLineStart(char32_t c);
    static bool NoLineEnd(char32_t c);
    // Whether a line may end after `before` and the next begin with `after`.
    static bool BreakAllowed(char32_t before, char32_t after);
};

}  // namespace eng
