/*
 * Checks how markup is cut into runs of text that each carry a size and a colour. The table calls
 * the parser directly with size 20 and white as the base style, which applies wherever no tag is
 * open. The last test goes through a Text label instead, whose own font size and colour provide
 * the base and whose character count follows from the parsed result.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {

using eng::Color;
using eng::TextRun;

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kW = eng::kWhite;

TEST(RichText, ParsesSizesColoursAndNesting) {
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    };
    // Tags nest, and closing one returns to the style around it. In
    // "a<color=red>b<size=10>c</size>d</color>e", c is red at size 10, d is red at 20 again, and e
    // is back to the base. Neighbours with equal style join, so x and y become one run.
    const std::vector<Case> cases = {
        {"plain", {{"plain", 20, kW}}},
        {"", {}},
        {"<size=30>big</size> small", {{"big", 30, kW}, {" small", 20, kW}}},
        {"<size=12.5>half</size>", {{"half", 12.5f, kW}}},
        {"<color=ff0000>no hash</color>", {{"no hash", 20, kRed}}},
        {"<color=#00ff00>hash</color>", {{"hash", 20, kGreen}}},
        {"<color=red>name</color>", {{"name", 20, kRed}}},
        {"<color=\"#ff0000\">quoted</color>", {{"quoted", 20, kRed}}},
        {"<COLOR=ff0000>any case</Color>", {{"any case", 20, kRed}}},
        // What the dialogue runner writes around every line.
        {"<size=20><color=ffffff>彼女のいない朝</color></size>", {{"彼女のいない朝", 20, kW}}},
        {"a<color=red>b<size=10>c</size>d</color>e",
         {{"a", 20, kW}, {"b", 20, kRed}, {"c", 10, kRed}, {"d", 20, kRed}, {"e", 20, kW}}},
        {"<size=30><size=10>in</size>out</size>", {{"in", 10, kW}, {"out", 30, kW}}},
        {"<color=red><color=#00ff00>g</color>r</color>", {{"g", 20, kGreen}, {"r", 20, kRed}}},
        {"<size=30>x</size><size=30>y</size>", {{"xy", 30, kW}}},
        // Shown as typed.
        {"<b>bold</b>", {{"<b>bold</b>", 20, kW}}},
        {"<size=big>x</size>", {{"<size=big>x</size>", 20, kW}}},
        {"<size=-4>x", {{"<size=-4>x", 20, kW}}},
        {"<color=zzzzzz>x</color>", {{"<color=zzzzzz>x</color>", 20, kW}}},
        {"a</size>b", {{"a</size>b", 20, kW}}},
        {"1 < 2 and 3 > 2", {{"1 < 2 and 3 > 2", 20, kW}}},
        {"<size=30", {{"<size=30", 20, kW}}},
        {"<<size=30>x</size>", {{"<", 20, kW}, {"x", 30, kW}}},
        {"<<<size=30 <size=10>x", {{"<<<size=30 ", 20, kW}, {"x", 10, kW}}},
        // Left open: applies to the end.
        {"<color=red>unclosed", {{"unclosed", 20, kRed}}},
        {"a<size=40>b<color=red>c", {{"a", 20, kW}, {"b", 40, kW}, {"c", 40, kRed}}},
        {"line one\n<size=10>two</size>", {{"line one\n", 20, kW}, {"two", 10, kW}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(eng::RichText::Parse(c.markup, 20, kW), c.runs);
    }
}

TEST(RichText, ALabelsAlphaFadesItsColouredWordsToo) {
    Color base{1, 1, 1, 0.5f};
    auto runs = eng::RichText::Parse("a<color=#ff000080>b</color>", 20, base);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
    // The alpha of the tag multiplies the base alpha instead of replacing it: hex 80 is 128, so
    // 0.5 * 128 / 255 gives about 0.25.
    EXPECT_NEAR(runs[1].color.a, 0.5f * 128 / 255, 1e-6);
    EXPECT_EQ(runs[1].color.r, 1);
}

TEST(RichText, TextCountsOnlyWhatIsSeen) {
    eng::TestWorld t;
    auto& label = *t->CreateObject("Label").AddComponent<eng::Text>();
    label.SetText("<size=20><color=ffffff>あいう</color></size>");
    // Counts characters, not bytes: these three kana take nine bytes in UTF-8.
    EXPECT_EQ(label.characterCount(), 3);
    EXPECT_EQ(eng::RichText::Strip(label.text()), "あいう");
    // Runs follow later changes of the text, size and colour.
    label.SetFontSize(32);
    label.SetText("ab<b>");
    EXPECT_EQ(label.runs(), (std::vector<TextRun>{{"ab<b>", 32, kW}}));
    // The tag <b> is not recognised and is shown as typed, so its three characters count along
    // with "ab".
    EXPECT_EQ(label.characterCount(), 5);
    label.SetRichText(false);
    label.SetText("<size=10>x</size>");
    // With rich text off the tags are ordinary characters: 9 for the opening tag, 1 for x and 7
    // for the closing tag.
    EXPECT_EQ(label.characterCount(), 17);
}

}  // namespace
