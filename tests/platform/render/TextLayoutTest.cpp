/*
 * Checks line breaking, line metrics, alignment, code point numbering and UTF-8 decoding of
 * TextLayout without a real font. Box makes a one-box TextDraw, TextLayout::Build lays it out with
 * the fixed advances of FakeAdvance, and the tests compare lines and glyphs with sums done by
 * hand. Lines turns a layout back into text so that wrapping can be compared as strings. Canvas y
 * grows upwards, so lines further down have more negative tops and baselines.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "engine/text/LineBreaker.h"
#include "platform/render/TextLayout.h"

namespace eng {
namespace {

// Monospaced stand-in font: CJK one em, Latin and spaces half an em.
float FakeAdvance(char32_t c, float size) {
    // At size 10, the size most cases use, a wide character takes 10 units and a narrow one 5.
    return LineBreaker::IsWide(c) ? size : size / 2;
}
// Share of the em above the baseline: at size 20 the baseline lies 16 below the top of the em box.
constexpr float kAscent = 0.8f;

TextDraw Box(float width, std::vector<TextRun> runs) {
    TextDraw t;
    t.local = {0, -200, width, 200};  // top edge at y = 0
    t.runs = std::move(runs);
    // Makes a line exactly as tall as its largest size, which keeps expected tops simple.
    t.lineSpacing = 1.0f;
    return t;
}

// The text of each line, in order.
std::vector<std::u32string> Lines(const TextLayout& layout) {
    // Descending order puts the highest baseline, the first line, at the front.
    std::map<float, std::u32string, std::greater<float>> byBaseline;
    // Creates an entry for each line first, so a blank line, which has no glyphs, still shows up
    // as an empty string.
    for (const auto& line : layout.lines)
        byBaseline[line.baseline];
    // Relies on each pen.y being bit for bit its line's baseline; any difference would show up as
    // an extra line.
    for (const auto& g : layout.glyphs)
        byBaseline[g.pen.y] += g.code;
    std::vector<std::u32string> out;
    for (auto& [y, text] : byBaseline)
        out.push_back(text);
    return out;
}

struct WrapCase {
    const char* name;
    float width;
    std::string text;
    std::vector<std::u32string> lines;
    // Lets gtest print a case by its name instead of dumping its bytes.
    friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class TextWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, BreaksLinesWhereReadersExpect) {
    const WrapCase& c = GetParam();
    TextLayout layout = TextLayout::Build(Box(c.width, {{c.text, 10, kWhite}}), FakeAdvance, kAscent);
    EXPECT_EQ(Lines(layout), c.lines);
    for (const auto& line : layout.lines) {
        // Width 0 turns wrapping off, so there is no limit to hold the line to. The small slack
        // absorbs float rounding.
        if (c.width > 0) {
            EXPECT_LE(line.width, c.width + 1e-3f);
        }
    }
}

// Widths follow from FakeAdvance: twelve kana are 120 wide and need three lines of at most 50,
// while sixteen letters are 80 and fill two lines of 40. In the mixed case the text is 55 wide; a
// first line filled to the limit would take "ab cdあ" (35), but the even split is 25 and 30.
// Newlines produce no glyph, and a space at a break stays on the line it ends. The last argument
// names each test after its row, so row names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    // A short text is balanced: three lines of four rather than five, five and a stub of two.
    testing::Values(WrapCase{"cjk_any_character",
                             50,
                             "あいうえおかきくけこさし",
                             {U"あいうえ", U"おかきく", U"けこさし"}},
                    // "。" may not start a line: the character before it goes down with it.
                    WrapCase{"closing_mark_not_first", 50, "あいうえお。かき", {U"あいうえ", U"お。かき"}},
                    // "「" may not end a line.
                    WrapCase{"opening_mark_not_last", 50, "あいうえ「かき」", {U"あいうえ", U"「かき」"}},
                    WrapCase{"small_kana_not_first", 50, "あいうえおっと", {U"あいうえ", U"おっと"}},
                    WrapCase{"latin_at_spaces", 60, "hello world again", {U"hello world ", U"again"}},
                    WrapCase{"long_word_breaks_anywhere", 40, "abcdefghijklmnop", {U"abcdefgh", U"ijklmnop"}},
                    // Two lines are balanced; the break goes where the script changes.
                    WrapCase{"mixed_scripts", 40, "ab cdあいう", {U"ab cd", U"あいう"}},
                    WrapCase{"explicit_newlines", 500, "ab\n\ncd", {U"ab", U"", U"cd"}},
                    WrapCase{"no_width_never_wraps", 0, "あいうえおかきくけこ", {U"あいうえおかきくけこ"}}),
    [](const testing::TestParamInfo<WrapCase>& param) { return std::string(param.param.name); });

TEST(TextLayout, LineHeightFollowsTheLargestSizeOnTheLine) {
    TextDraw t = Box(500, {{"aa", 10, kWhite}, {"BB", 20, kWhite}, {"\ncc", 10, kWhite}});
    t.lineSpacing = 1.5f;
    TextLayout layout = TextLayout::Build(t, FakeAdvance, kAscent);
    ASSERT_EQ(layout.lines.size(), 2u);
    // Height is the largest size times the spacing: 20 * 1.5 = 30, then 10 * 1.5 = 15. The 30 high
    // line leaves 10 around its 20 em box, 5 of it above, which gives the 5 in the baseline below.
    EXPECT_FLOAT_EQ(layout.lines[0].height, 30);
    EXPECT_FLOAT_EQ(layout.lines[1].height, 15);
    EXPECT_FLOAT_EQ(layout.lines[1].top, -30);
    // Sizes share one baseline; the largest em box is centred in the line.
    EXPECT_FLOAT_EQ(layout.lines[0].baseline, -(5 + 0.8f * 20));
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(layout.glyphs[static_cast<std::size_t>(i)].pen.y, layout.lines[0].baseline);
    // Pens advance by each run's own size.
    EXPECT_FLOAT_EQ(layout.glyphs[2].pen.x, 10);
    // Two narrow glyphs at size 10 end at 10, and the first at size 20 adds another 10.
    EXPECT_FLOAT_EQ(layout.glyphs[3].pen.x, 20);
}

struct AlignCase {
    HAlign h;
    VAlign v;
    float firstX;    // box is x 0..100
    float firstTop;  // box is y -200..0; two lines of 10
    friend void PrintTo(const AlignCase& c, std::ostream* os) {
        *os << "h" << static_cast<int>(c.h) << " v" << static_cast<int>(c.v);
    }
};

class TextAlign : public testing::TestWithParam<AlignCase> {};

TEST_P(TextAlign, PlacesTheBlockInTheBox) {
    // The block is 20 high in a box of 200, so its top sits at 0, -90 or -180. The first line
    // leaves 80 of the 100 width free, so it starts at 0, 40 or 80.
    TextDraw t = Box(100, {{"abcd\nab", 10, kWhite}});  // widths 20 and 10
    t.halign = GetParam().h;
    t.valign = GetParam().v;
    TextLayout layout = TextLayout::Build(t, FakeAdvance, kAscent);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.glyphs.front().pen.x, GetParam().firstX);
    EXPECT_FLOAT_EQ(layout.lines[0].top, GetParam().firstTop);
    // Each line is aligned on its own.
    float secondX = layout.glyphs[4].pen.x;
    // Glyph 4 starts the second line because the newline has no glyph. That line is 10 wide:
    // centred it starts at (100 - 10) / 2 = 45, not at the first line's 40.
    float expected = GetParam().h == HAlign::Left ? 0 : GetParam().h == HAlign::Center ? 45 : 90;
    EXPECT_FLOAT_EQ(secondX, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlign,
                         testing::Values(AlignCase{HAlign::Left, VAlign::Top, 0, 0},
                                         AlignCase{HAlign::Center, VAlign::Middle, 40, -90},
                                         AlignCase{HAlign::Right, VAlign::Bottom, 80, -180}));

TEST(TextLayout, TrailingSpacesDoNotPushRightAlignedText) {
    TextDraw t = Box(60, {{"hello world again", 10, kWhite}});
    t.halign = HAlign::Right;
    TextLayout layout = TextLayout::Build(t, FakeAdvance, kAscent);
    ASSERT_EQ(layout.lines.size(), 2u);
    // "hello world " takes 60 with its trailing space, but the measured width stops at the last
    // letter: 11 * 5 = 55. Counting the space would put left at 0.
    EXPECT_FLOAT_EQ(layout.lines[0].width, 55);
    EXPECT_FLOAT_EQ(layout.lines[0].left, 5);
}

TEST(TextLayout, IndicesCountEveryCodePointAcrossRuns) {
    TextLayout layout = TextLayout::Build(
        Box(500, {{"あ\nい", 10, kWhite}, {"", 20, kWhite}, {"う x", 20, kWhite}}), FakeAdvance, kAscent);
    // The newline uses up index 1 without making a glyph, hence the jump from 0 to 2. The empty
    // run adds no code points yet keeps its number, so the last run is 2. Spaces do get glyphs.
    EXPECT_EQ(layout.codePoints, 6);
    std::vector<int> indices, runs;
    for (const auto& g : layout.glyphs) {
        indices.push_back(g.index);
        runs.push_back(g.run);
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 2, 3, 4, 5}));
    EXPECT_EQ(runs, (std::vector<int>{0, 0, 2, 2, 2}));
}

TEST(TextLayout, EmptyTextHasNoLines) {
    // No runs and a single empty run both give zero lines, unlike the blank line between two
    // newlines.
    EXPECT_TRUE(TextLayout::Build(Box(100, {}), FakeAdvance, kAscent).lines.empty());
    EXPECT_TRUE(TextLayout::Build(Box(100, {{"", 10, kWhite}}), FakeAdvance, kAscent).lines.empty());
}

TEST(TextLayout, DecodeReplacesMalformedUtf8) {
    struct Case {
        std::string bytes;
        std::u32string want;
    };
    // Each byte that can't be decoded becomes its own U+FFFD, so the three-byte surrogate gives
    // three, and decoding resumes at the next byte. The literal is split before "b" because b is a
    // hex digit and would otherwise join the \xff escape.
    for (const Case& c : std::vector<Case>{{"aあ😀", U"aあ😀"},
                                           {"a\xff"
                                            "b",
                                            U"a\uFFFDb"},
                                           {"\xe3\x81", U"\uFFFD\uFFFD"},               // cut short
                                           {"\xc0\xaf", U"\uFFFD\uFFFD"},               // overlong '/'
                                           {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"}}) {  // surrogate
        EXPECT_EQ(TextLayout::Decode(c.bytes), c.want) << c.bytes;
    }
}

}  // namespace
}  // namespace eng
