// Where the lines of a paragraph break: Japanese line-breaking rules and two-line balance.
#include "engine/text/LineBreaker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace eng {
namespace {

// Monospaced stand-in font: CJK one em (1), Latin and spaces half an em.
std::vector<LineBreaker::Glyph> Glyphs(std::u32string_view text) {
    // One glyph is made per character, in order, so the positions that Break returns can be used
    // as indexes into the text itself.
    std::vector<LineBreaker::Glyph> out;
    for (char32_t c : text)
        out.push_back({c, LineBreaker::IsWide(c) ? 1.0f : 0.5f});
    return out;
}

// Turns the ranges from Break into strings. A range includes begin and excludes end, and spaces at
// a wrap stay in the line before it, so "hello world " keeps its trailing space.
std::vector<std::u32string> Lines(std::u32string_view text, float ems) {
    std::vector<std::u32string> out;
    for (const LineBreaker::Line& line : LineBreaker::Break(Glyphs(text), ems))
        out.emplace_back(text.substr(line.begin, line.end - line.begin));
    return out;
}

// One row holds a text, the width available in ems and the lines expected from it. Since Latin
// letters are half an em wide, a width of 4 holds eight of them, which is why "abcdefghijklmnop"
// splits after "h".
struct BreakCase {
    const char* name;
    float ems;
    std::u32string text;
    std::vector<std::u32string> lines;
    // GoogleTest finds this function by argument lookup and prints the short name instead of its
    // own rendering of the whole struct.
    friend void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }
};

class LineBreaking : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, PutsEachBreakWhereAJapaneseReaderExpectsIt) {
    const BreakCase& c = GetParam();
    // Comparing whole lists checks the number of lines as well as the text of each one.
    EXPECT_EQ(Lines(c.text, c.ems), c.lines);
}

// In the first row five characters would fit, but the full stop would then open the next line, so
// お moves down with it and the first line keeps four. Balance shows in the 25 em row: its 27
// characters split 14 and 13 instead of 25 and 2. A comma can outweigh evenness, as in the split
// of 13 and 8, but a comma after two characters loses to an even 6 and 6. A width of 0 means no
// wrapping.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaking,
    testing::Values(
        // The rules: what may not begin or end a line takes a neighbour with it.
        BreakCase{"full_stop_never_starts_a_line",
                  5,
                  U"あいうえお。かきくけこさしすせそ",
                  {U"あいうえ", U"お。かきく", U"けこさしす", U"せそ"}},
        BreakCase{"closing_bracket_never_starts_a_line",
                  5,
                  U"「あいうえ」かきくけこさしすせそ",
                  {U"「あいう", U"え」かきく", U"けこさしす", U"せそ"}},
        BreakCase{"small_kana_never_starts_a_line",
                  5,
                  U"あいうえおっかきくけこさしすせそた",
                  {U"あいうえ", U"おっかきく", U"けこさしす", U"せそた"}},
        BreakCase{"long_vowel_mark_never_starts_a_line",
                  5,
                  U"あいうえおーかきくけこさしすせそた",
                  {U"あいうえ", U"おーかきく", U"けこさしす", U"せそた"}},
        BreakCase{"opening_bracket_never_ends_a_line",
                  5,
                  U"あいうえ「かき」くけこさしすせそたち",
                  {U"あいうえ", U"「かき」く", U"けこさしす", U"せそたち"}},
        BreakCase{"ellipsis_stays_together_with_what_precedes",
                  5,
                  U"あいうえお……かきくけこさしすせ",
                  {U"あいうえ", U"お……かきく", U"けこさしす", U"せ"}},
        // Two lines are balanced: no 「た。」 alone, and a break after punctuation or at a new
        // phrase rather than inside a word.
        BreakCase{"no_stub_after_the_opening_line",
                  25,
                  U"毛布の端から、寝ぐせのついた髪が少しだけのぞいていた。",
                  {U"毛布の端から、寝ぐせのついた", U"髪が少しだけのぞいていた。"}},
        BreakCase{"a_hint_breaks_at_its_full_stop_not_inside_breakfast",
                  20,
                  U"テーブルの上を調べてみよう。朝ごはんのパンがあるはず。",
                  {U"テーブルの上を調べてみよう。", U"朝ごはんのパンがあるはず。"}},
        BreakCase{"a_hint_breaks_at_its_comma",
                  20,
                  U"手に入れたパンをアイテム欄で選んでから、トースターをタップしよう。",
                  {U"手に入れたパンをアイテム欄で選んでから、", U"トースターをタップしよう。"}},
        BreakCase{"comma_preferred_to_an_even_split",
                  20,
                  U"パンをトースターに入れて、つまみを回した。",
                  {U"パンをトースターに入れて、", U"つまみを回した。"}},
        BreakCase{"a_word_start_preferred_inside_a_comma_less_line",
                  8,
                  U"ドライヤーを渡された",
                  {U"ドライヤーを", U"渡された"}},
        BreakCase{"a_far_comma_loses_to_balance",
                  10,
                  U"あ、いうえおかきくけこさ",
                  {U"あ、いうえお", U"かきくけこさ"}},
        // Three lines are balanced too (the hint window is 16.84 ems wide): no 「う。」 alone, and
        // a number keeps its counter and its list.
        BreakCase{"a_three_line_hint_strands_nothing",
                  16.84f,
                  U"手に入れたパンをアイテム欄で選んでから、トースターをタップしよう。",
                  {U"手に入れたパンを", U"アイテム欄で選んでから、", U"トースターをタップしよう。"}},
        BreakCase{
            "a_number_keeps_its_counter",
            16.84f,
            U"アイテム欄のスマホを2回タップするとアラームが開く。動かせるのは分の数字だけ。",
            {U"アイテム欄のスマホを", U"2回タップするとアラームが開く。", U"動かせるのは分の数字だけ。"}},
        BreakCase{"a_list_of_digits_stays_whole",
                  16.84f,
                  U"合わせた写真の裏に「3578」。駐輪場の自転車の鍵を3・5・7・8に合わせる。",
                  {U"合わせた写真の裏に「3578」。", U"駐輪場の自転車の鍵を", U"3・5・7・8に合わせる。"}},
        BreakCase{"a_list_of_words_breaks_after_a_middle_dot",
                  16.84f,
                  U"絵の具箱のふたに、額のカギの順番が書いてある。葉っぱ・さくら・みかん・りんご・ぶどう。",
                  {U"絵の具箱のふたに、額のカギの", U"順番が書いてある。葉っぱ・",
                   U"さくら・みかん・りんご・ぶどう。"}},
        BreakCase{"a_quote_keeps_its_particle",
                  16.84f,
                  U"鍵の番号は「写真」に聞こう。冷蔵庫と玄関の壁に写真が貼ってある。",
                  {U"鍵の番号は「写真」に", U"聞こう。冷蔵庫と玄関の", U"壁に写真が貼ってある。"}},
        BreakCase{"two_lines_that_would_break_a_word_take_a_third",
                  16.84f,
                  U"テーブルのパンを取り、パンを選んだ状態でトースターをタップする。",
                  {U"テーブルのパンを取り、", U"パンを選んだ状態で", U"トースターをタップする。"}},
        // Latin text breaks at spaces; a word wider than the line breaks where it must.
        BreakCase{"latin_breaks_at_spaces", 6, U"hello world again", {U"hello world ", U"again"}},
        BreakCase{"latin_swallows_spaces_at_a_wrap",
                  6,
                  U"aaaa bbbb cccc dddd eeee",
                  {U"aaaa bbbb ", U"cccc dddd ", U"eeee"}},
        BreakCase{"a_long_word_breaks_where_it_must", 4, U"abcdefghijklmnop", {U"abcdefgh", U"ijklmnop"}},
        BreakCase{"short_text_is_one_line", 25, U"いつものトースターだ。", {U"いつものトースターだ。"}},
        BreakCase{"no_width_never_wraps", 0, U"あいうえおかきくけこ", {U"あいうえおかきくけこ"}}),
    [](const testing::TestParamInfo<BreakCase>& param) { return std::string(param.param.name); });

// Checks rules that must hold at any width instead of fixed break positions, so a change to how
// breaks are weighed can move them without failing here. The text mixes brackets, commas, full
// stops, small kana and a long vowel mark, so that many widths land on a forbidden position.
TEST(LineBreaker, EveryLineFitsAndNoRuleIsBrokenWhateverTheWidth) {
    const std::u32string text =
        U"「パンのありかは、なぞなぞです。足が四本で、毎朝ごはんを待ってるもの、なーんだ」"
        U"答えを言う前に、彼女はあくびをしながら浴室へ消えていった。";
    const std::vector<LineBreaker::Glyph> glyphs = Glyphs(text);
    for (float ems = 4; ems <= 40; ems += 1) {
        const std::vector<LineBreaker::Line> lines = LineBreaker::Break(glyphs, ems);
        // Holds where the coming line has to begin. Each line must start there and must not be
        // empty, and the last one must end at the end of the text; together this rules out gaps,
        // overlaps and lost characters.
        std::size_t next = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const LineBreaker::Line& line = lines[i];
            ASSERT_EQ(line.begin, next) << ems << " ems, line " << i;
            ASSERT_LT(line.begin, line.end) << ems << " ems, line " << i;
            // The character count stands for the width, which works because this text has no
            // half-width Latin letters. Adding some would make the check too strict.
            EXPECT_LE(static_cast<float>(line.end - line.begin), ems) << ems << " ems, line " << i;
            // The first line does not follow a break, and looking at the character before it would
            // read outside the text.
            if (i > 0) {
                EXPECT_FALSE(LineBreaker::NoLineStart(text[line.begin])) << ems << " ems, line " << i;
                // Lines adjoin, so the character just before this line is the last one of the
                // previous line.
                EXPECT_FALSE(LineBreaker::NoLineEnd(text[line.begin - 1])) << ems << " ems, line " << i;
            }
            next = line.end;
        }
        EXPECT_EQ(next, text.size()) << ems << " ems: every character is on a line";
        // Longer results are left out because their last line may be short, as in the table rows
        // that end in a lone せそ. For two or three lines, each must fill at least a third of the
        // width: at 30 ems, ten characters.
        if (lines.size() >= 2 && lines.size() <= 3) {
            for (const LineBreaker::Line& line : lines)
                EXPECT_GE(static_cast<float>(line.end - line.begin), ems / 3)
                    << ems << " ems: a short text has no stub";
        }
    }
}

}  // namespace
}  // namespace eng
