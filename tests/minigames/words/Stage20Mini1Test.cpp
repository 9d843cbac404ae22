// Chapter 20's word game: the same machinery as chapter 5's with its own numbers: ten bubbles at
// most, one try every 0.1 s, seven words; a true word adds 0.04 and sparkles, a wrong one takes
// 0.2 back in silence (the bar may go below empty), and 25 true words are the result.
#include "minigames/words/Stage20_Mini1.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ScreenController.h"
#include "engine/ui/Image.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kBox = "UI/Screen/Screen_08/wordsbox";

Stage20_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage20_Mini1>("STAGE20_MINI1");
}

void Open(StageWorld& w) {
    w.Start("Stage20_Mini1");
    w.t.Run(1.2);
    ASSERT_TRUE(w.ReadToEnd());
}

std::vector<eng::GameObject*> Bubbles(StageWorld& w) {
    std::vector<eng::GameObject*> out;
    for (const auto& child : w.t.Object(kBox).children()) {
        if (!child->destroyPending()) out.push_back(child.get());
    }
    return out;
}

eng::GameObject* Find(StageWorld& w, bool right) {
    for (double t = 0; t < 20; t += 0.2) {
        for (eng::GameObject* b : Bubbles(w)) {
            auto* image = b->GetComponent<eng::Image>();
            if (image && image->raycastTarget() && Game(w).IsRightWord(WordBubbleGame::WordOf(*b)) == right)
                return b;
        }
        w.t.Run(0.2);
    }
    return nullptr;
}

void Say(StageWorld& w, bool right) {
    eng::GameObject* b = Find(w, right);
    ASSERT_NE(b, nullptr);
    Game(w).TouchiFukidashiEvent(b);
    w.t.Step();
}

TEST(Stage20Mini1, TenBubblesAtMostComeATenthOfASecondApartAfterTheOpeningBlock) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage20_Mini1");
    w.t.Step();
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 7);
    w.t.Run(1.2);
    EXPECT_TRUE(w.Active(w.serifArea()));
    EXPECT_TRUE(Bubbles(w).empty());
    ASSERT_TRUE(w.ReadToEnd());
    // Reading the block to its end takes a few tenths of a second: count on from there.
    const std::size_t first = Bubbles(w).size();
    ASSERT_GE(first, 1u);
    ASSERT_LE(first, 5u);
    w.t.Run(0.5);
    EXPECT_GE(Bubbles(w).size(), first + 4);
    EXPECT_LE(Bubbles(w).size(), first + 5);
    w.t.Run(2.0);
    EXPECT_EQ(Bubbles(w).size(), 10u);
    EXPECT_EQ(Game(w).maxnum, 10);
    // Only the seven words of the chapter are drawn.
    const std::vector<std::string>& pictures = Game(w).wordssprite;
    ASSERT_EQ(pictures.size(), 7u);
    for (eng::GameObject* b : Bubbles(w)) {
        const std::string word = WordBubbleGame::WordOf(*b);
        EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [&](const std::string& p) {
            return WordBubbleGame::PictureName(p) == word;
        })) << word;
    }
    // One taken away makes room for one more within a tenth of a second.
    Game(w).TouchiFukidashiEvent(Bubbles(w).front());
    w.t.Run(0.25);
    EXPECT_EQ(Bubbles(w).size(), 10u);
}

struct TapCase {
    const char* name;
    std::vector<bool> taps;  // right or wrong, in order
    float bar;               // MoveCnt after them
    bool cleared;
};

std::vector<bool> Right(int n) {
    return std::vector<bool>(static_cast<std::size_t>(n), true);
}

std::vector<bool> Then(std::vector<bool> a, const std::vector<bool>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Stage20Mini1Taps : public ::testing::TestWithParam<TapCase> {};

TEST_P(Stage20Mini1Taps, TheBarFollowsTheWords) {
    const TapCase& c = GetParam();
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    for (bool right : c.taps)
        Say(w, right);
    w.t.Step(3);
    Stage20_Mini1& g = Game(w);
    EXPECT_NEAR(g.MoveCnt, c.bar, 1e-5);
    EXPECT_NEAR(w.t.Get<eng::Image>("UI/Screen/Screen_08/Progress/fill").fillAmount(), std::max(c.bar, 0.0f),
                1e-5);
    // Only the true words sound.
    EXPECT_EQ(w.Played("kirari"), static_cast<int>(std::count(c.taps.begin(), c.taps.end(), true)));
    EXPECT_EQ(w.StageClearFlag(20), c.cleared ? 1 : 9);
    EXPECT_EQ(w.Played("result"), c.cleared ? 1 : 0);
    if (c.cleared) {
        EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.1f);
        w.t.Run(2.0);
        EXPECT_TRUE(w.Active("UI/ResultWindow/NextBtn"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, Stage20Mini1Taps,
    ::testing::Values(TapCase{"TwentyFiveTrueWordsFillTheBar", Right(25), 1.0f, true},
                      TapCase{"TwentyFourLeaveItAtNinetySixHundredths", Right(24), 0.96f, false},
                      TapCase{"AWrongWordAtEmptyChangesNothingAndIsSilent", {false, false}, 0.0f, false},
                      TapCase{"AWrongWordTakesTheBarBelowEmpty", Then(Right(3), {false}), -0.08f, false},
                      TapCase{"TrueWordsCountUpFromBelowEmpty", Then(Then(Right(3), {false}), Right(3)),
                              0.04f, false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace soramine::stagetest
