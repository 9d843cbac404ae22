// Chapter 5's word game: bubbles come only after the opening block, never more than six at once,
// from the world's seedable random source; a right word fills a fifth of the bar, a wrong one
// takes a fifth back (never below empty), and a full bar is the result.
#include "minigames/words/Stage5_Mini1.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ScreenController.h"
#include "engine/ui/Gesture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/stages/support/StageWorld.h"
#include "ui/CountDelete.h"
#include "ui/myFade.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kBox = "UI/Screen/Screen_08/wordsbox";

Stage5_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage5_Mini1>("STAGE5_MINI1");
}

// The opening block read: the bubbles start.
void Open(StageWorld& w) {
    w.Start("Stage5_Mini1");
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

// A live, untapped bubble that is right (or wrong); waits for one up to 20 s.
eng::GameObject* Find(StageWorld& w, bool right) {
    for (double t = 0; t < 20; t += 0.5) {
        for (eng::GameObject* b : Bubbles(w)) {
            auto* image = b->GetComponent<eng::Image>();
            if (image && image->raycastTarget() && Game(w).IsRightWord(WordBubbleGame::WordOf(*b)) == right)
                return b;
        }
        w.t.Run(0.5);
    }
    return nullptr;
}

void Say(StageWorld& w, bool right) {
    eng::GameObject* b = Find(w, right);
    ASSERT_NE(b, nullptr);
    Game(w).TouchiFukidashiEvent(b);
    w.t.Step();
}

TEST(Stage5Mini1, TheBubblesComeOnlyAfterTheOpeningBlockOneASecondAndSixAtMost) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage5_Mini1");
    w.t.Step();
    EXPECT_EQ(w.Played("sleep"), 1);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 7);
    w.t.Run(0.8);
    EXPECT_FALSE(w.Active(w.serifArea()));
    w.t.Run(0.4);
    EXPECT_TRUE(w.Active(w.serifArea()));
    w.t.Run(3.0);
    EXPECT_TRUE(Bubbles(w).empty());

    ASSERT_TRUE(w.ReadToEnd());
    w.t.Step();
    EXPECT_EQ(Bubbles(w).size(), 1u);
    w.t.Run(2.05);
    EXPECT_EQ(Bubbles(w).size(), 3u);
    for (eng::GameObject* b : Bubbles(w)) {
        const eng::Vec3 at = b->transform().localPosition;
        // Drifting moves them from where they appeared, by 100 at most.
        EXPECT_GE(at.x, WordBubbleGame::kMinX - 100);
        EXPECT_LE(at.x, WordBubbleGame::kMaxX + 10);
        EXPECT_GE(at.y, WordBubbleGame::kMinY - 100);
        EXPECT_LE(at.y, WordBubbleGame::kMaxY + 10);
        EXPECT_EQ(b->FindChild("Word")->GetComponent<eng::Text>()->text(), WordBubbleGame::WordOf(*b));
    }
    // Six at once, the limit; the older ones time out after 5 s and make room again.
    w.t.Run(2.0);
    EXPECT_EQ(Bubbles(w).size(), 5u);
    w.t.Run(1.0);
    EXPECT_EQ(Game(w).nowwordnum, 6);
    w.t.Run(2.0);
    EXPECT_LE(Bubbles(w).size(), 6u);
    EXPECT_EQ(Game(w).maxnum, 6);
}

TEST(Stage5Mini1, TheSameSeedGivesTheSameBubblesInTheSamePlaces) {
    auto record = [](std::uint64_t seed) {
        StageWorld w{StageWorld::GameData{}};
        w.world().random().Seed(seed);
        Open(w);
        w.t.Run(4.5);
        std::vector<std::pair<std::string, float>> seen;
        for (eng::GameObject* b : Bubbles(w))
            seen.emplace_back(WordBubbleGame::WordOf(*b), b->transform().localPosition.x);
        return seen;
    };
    const auto first = record(7);
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(record(7), first);
    EXPECT_NE(record(8), first);
}

struct TapCase {
    const char* name;
    std::vector<bool> taps;  // right or wrong, in order
    float bar;               // MoveCnt after them
    bool cleared;
};

class Stage5Mini1Taps : public ::testing::TestWithParam<TapCase> {};

TEST_P(Stage5Mini1Taps, TheBarFollowsTheWords) {
    const TapCase& c = GetParam();
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    for (bool right : c.taps)
        Say(w, right);
    w.t.Step(3);  // the effects queue serves one a frame
    Stage5_Mini1& g = Game(w);
    EXPECT_FLOAT_EQ(g.MoveCnt, c.bar);
    EXPECT_FLOAT_EQ(w.t.Get<eng::Image>("UI/Screen/Screen_08/Progress/fill").fillAmount(),
                    std::max(c.bar, 0.0f));
    // Every tap sounds, right or wrong, even one that changes nothing.
    EXPECT_EQ(w.Played("sleepbtn"), static_cast<int>(c.taps.size()));
    EXPECT_EQ(w.StageClearFlag(5), c.cleared ? 1 : 9);
    EXPECT_EQ(w.Played("result"), c.cleared ? 1 : 0);
    if (c.cleared) {
        EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.1f);
        w.t.Run(2.0);
        EXPECT_TRUE(w.Active("UI/ResultWindow/NextBtn"));
        // No bubble comes after the clear.
        const std::size_t left = Bubbles(w).size();
        w.t.Run(3.0);
        EXPECT_LE(Bubbles(w).size(), left);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, Stage5Mini1Taps,
    ::testing::Values(TapCase{"FiveRightFillTheBarExactly", {true, true, true, true, true}, 1.0f, true},
                      TapCase{"FourRightAreNotEnough", {true, true, true, true}, 0.8f, false},
                      TapCase{"AWrongWordAtEmptyChangesNothing", {false, false}, 0.0f, false},
                      TapCase{"AWrongWordTakesAFifthBack", {true, true, false}, 0.2f, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Stage5Mini1, ATappedBubbleFadesAwayAndCannotBeTappedAgain) {
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    eng::GameObject* b = Find(w, true);
    ASSERT_NE(b, nullptr);
    Stage5_Mini1& g = Game(w);
    g.TouchiFukidashiEvent(b);
    w.t.Step();
    EXPECT_FALSE(b->GetComponent<eng::Image>()->raycastTarget());
    ASSERT_NE(b->GetComponent<myFade>(), nullptr);
    EXPECT_TRUE(b->GetComponent<myFade>()->isFadeOut);
    // Its time-out will not add a second fade.
    EXPECT_TRUE(b->GetComponent<CountDelete>()->istimeout);
    g.TouchiFukidashiEvent(b);
    w.t.Step();
    EXPECT_FLOAT_EQ(g.MoveCnt, 0.2f);
    EXPECT_EQ(g.successnum, 1);
    EXPECT_EQ(w.Played("sleepbtn"), 1);
}

TEST(Stage5Mini1, ARealTapOnABubbleCountsItsWord) {
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    w.t.Run(2.5);  // grown to full size
    eng::GameObject* b = Find(w, true);
    ASSERT_NE(b, nullptr);
    w.t.TapAt(eng::gesture::CanvasPointOf(w.world(), *b));
    w.t.Step();
    // The bubble under the finger is the one drawn on top there; whichever it was, it was counted.
    EXPECT_EQ(w.Played("sleepbtn"), 1);
}

TEST(Stage5Mini1, AWordPictureBeyondTheListMakesNoBubble) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage5_Mini1");
    Stage5_Mini1& g = Game(w);
    g.wordssprite.resize(1);  // only index 0 left; the draw still picks 0 to 9
    w.t.Run(1.2);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(12.0);
    for (eng::GameObject* b : Bubbles(w))
        EXPECT_EQ(WordBubbleGame::WordOf(*b), "だいじょうぶ");
    EXPECT_TRUE(w.t.Logged("no word picture"));
}

}  // namespace
}  // namespace soramine::stagetest
