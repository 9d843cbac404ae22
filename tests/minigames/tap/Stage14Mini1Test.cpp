// Chapter 14's pump: the needle swings the scale from the start, a push counts only while it is
// high, the handle goes down and back up taking no taps meanwhile, and the sixth counted push
// (five make exactly 1.0) brings the result once.
#include "minigames/tap/Stage14_Mini1.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "engine/ui/Image.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kHandle = "UI/Screen/Screen_08/handle";
constexpr const char* kNeedle = "UI/Screen/Screen_08/Guage";

Stage14_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage14_Mini1>("STAGE14_MINI1");
}
float NeedleY(StageWorld& w) {
    return w.t.Object(kNeedle).transform().localPosition.y;
}
float HandleY(StageWorld& w) {
    return w.t.Object(kHandle).transform().localPosition.y;
}

// Frames go by until the needle is (or is not) in the high band.
bool StepUntilNeedle(StageWorld& w, bool high) {
    for (int frame = 0; frame < 300; ++frame) {
        if (Game(w).isGuageSucess == high) return true;
        w.t.Step();
    }
    return false;
}

// One counted push, and the 2 s of its bounce.
void Push(StageWorld& w) {
    ASSERT_TRUE(StepUntilNeedle(w, true));
    w.t.Tap(kHandle);
    w.t.Run(2.1);
}

void Open(StageWorld& w) {
    w.Start("Stage14_Mini1");
    w.t.Step();
}

TEST(Stage14Mini1, TheNeedleSwingsTheScaleASecondEachWayFromTheStart) {
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    float top = -1000, bottom = 1000;
    for (int frame = 0; frame < 240; ++frame) {
        // The frame's check reads where the needle stood when the frame began.
        const float before = NeedleY(w);
        w.t.Step();
        top = std::max(top, NeedleY(w));
        bottom = std::min(bottom, NeedleY(w));
        EXPECT_EQ(Game(w).isGuageSucess, before >= Stage14_Mini1::kHitFrom) << frame;
    }
    EXPECT_NEAR(top, Stage14_Mini1::kGaugeTop, 0.5f);
    EXPECT_NEAR(bottom, Stage14_Mini1::kGaugeBottom, 0.5f);
}

TEST(Stage14Mini1, APushCountsOnlyWhileTheNeedleIsHighAndTheHandleTakesNoTapsOnItsWay) {
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    // Low: nothing but the 0.2 s of no input.
    ASSERT_TRUE(StepUntilNeedle(w, false));
    w.t.Tap(kHandle);
    w.t.Run(2.1);
    EXPECT_EQ(w.Played("st14_mini"), 0);
    EXPECT_FLOAT_EQ(HandleY(w), Stage14_Mini1::kHandleUp);
    EXPECT_FLOAT_EQ(Game(w).MoveCnt, 0.0f);

    // Late in the needle's high moment, so that the next one comes while the handle is away.
    ASSERT_TRUE(StepUntilNeedle(w, true));
    w.t.Step(16);
    ASSERT_TRUE(Game(w).isGuageSucess);
    w.t.Tap(kHandle);
    w.t.Step();
    EXPECT_EQ(w.Played("st14_mini"), 1);
    EXPECT_FALSE(w.t.Get<eng::Image>(kHandle).raycastTarget());
    w.t.Run(0.95);
    EXPECT_NEAR(HandleY(w), Stage14_Mini1::kHandleDown, 15.0f) << "near the bottom after a second";
    // On its way the handle takes no tap, even with the needle high again.
    ASSERT_TRUE(StepUntilNeedle(w, true));
    w.t.Tap(kHandle);
    w.t.Step();
    EXPECT_EQ(w.Played("st14_mini"), 1);
    EXPECT_FLOAT_EQ(Game(w).MoveCnt, 0.0f) << "the step comes when the handle is back up";
    w.t.Run(1.2);
    EXPECT_FLOAT_EQ(HandleY(w), Stage14_Mini1::kHandleUp);
    EXPECT_TRUE(w.t.Get<eng::Image>(kHandle).raycastTarget());
    EXPECT_FLOAT_EQ(Game(w).MoveCnt, 0.2f);
    EXPECT_FLOAT_EQ(Game(w).Purogressbar->fillAmount(), 0.2f);
}

struct PushCase {
    const char* name;
    int pushes;
    int clearFlag;  // a second after the last push's bounce
};

class Stage14Mini1Clear : public ::testing::TestWithParam<PushCase> {};

TEST_P(Stage14Mini1Clear, TheSixthCountedPushFillsTheTyreOnce) {
    const PushCase& c = GetParam();
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    for (int i = 0; i < c.pushes; ++i)
        Push(w);
    EXPECT_EQ(w.StageClearFlag(14), 9);
    w.t.Run(1.0);
    EXPECT_EQ(w.StageClearFlag(14), c.clearFlag);
    // One push more: the sixth, or one after the win that counts nothing and brings no second result.
    Push(w);
    w.t.Run(1.2);
    EXPECT_EQ(w.StageClearFlag(14), 1);
    EXPECT_TRUE(Game(w).isCleaeFlg);
    w.t.Run(2.0);
    EXPECT_EQ(w.Played("result"), 1);
    EXPECT_TRUE(w.Active("UI/ResultWindow/NextBtn"));
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f) << "the music is not turned down";
}

INSTANTIATE_TEST_SUITE_P(Pushes, Stage14Mini1Clear,
                         ::testing::Values(PushCase{"FiveMakeExactlyOneAndAreNotEnough", 5, 9},
                                           PushCase{"SixFillTheTyre", 6, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace soramine::stagetest
