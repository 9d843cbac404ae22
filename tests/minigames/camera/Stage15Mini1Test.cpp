// Chapter 15's camera: the finder pinched small (0.42 or less on either side) shows the lock-on and
// starts a count of three; growing it again stops the count, which starts over from 3; the third
// second closes and opens the shutter, takes the photo and brings the result.
#include "minigames/camera/Stage15_Mini1.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "minigames/markers/Pinchi.h"
#include "minigames/markers/TutolialMakerPinchiController.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kField = "UI/Screen/Screen_08/";

std::string At(const char* name) {
    return std::string(kField) + name;
}

Stage15_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage15_Mini1>("STAGE15_MINI1");
}

void Open(StageWorld& w) {
    w.Start("Stage15_Mini1");
    w.t.Run(1.0);
}

void SetFinder(StageWorld& w, float x, float y) {
    w.t.Object(At("PhotoWindow")).transform().localScale = {x, y, 1};
    w.t.Step();
}

std::string CountPicture(StageWorld& w) {
    return w.t.Get<eng::Image>(At("CountDownObjct")).sprite();
}

// Two pinches bring the finder down to the bound.
void PinchSmall(StageWorld& w) {
    w.t.Pinch({0, 0}, 700, 60, 20);
    w.t.Pinch({0, 0}, 700, 60, 20);
}

TEST(Stage15Mini1, APinchScalesTheFinderAndTellsTheMarker) {
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    EXPECT_EQ(w.Played("stage_sub"), 1);
    EXPECT_FALSE(w.Active(At("FinderLock")));
    EXPECT_FALSE(w.Active(At("CountDownObjct")));
    // Halfway through a pinch the marker hears of it.
    w.t.Press({-300, 0}, 0);
    w.t.Step();
    w.t.Press({300, 0}, 1);
    w.t.Step();
    w.t.MoveTo({-250, 0}, 0);
    w.t.MoveTo({250, 0}, 1);
    w.t.Step();
    w.t.Step();
    EXPECT_TRUE(w.t.Get<TutolialMakerPinchiController>(At("Tutolialmaker")).isPinchi);
    w.t.Release({-250, 0}, 0);
    w.t.Release({250, 0}, 1);
    w.t.Step();
    w.t.Step();
    EXPECT_FALSE(w.t.Get<TutolialMakerPinchiController>(At("Tutolialmaker")).isPinchi);
    const float scale = w.t.Object(At("PhotoWindow")).transform().localScale.x;
    EXPECT_LT(scale, 1.0f);
    EXPECT_GT(scale, 0.42f);

    PinchSmall(w);
    EXPECT_FLOAT_EQ(w.t.Object(At("PhotoWindow")).transform().localScale.x, 0.4f);
    EXPECT_TRUE(w.Active(At("FinderLock")));
    EXPECT_TRUE(w.Active(At("CountDownObjct")));
    EXPECT_EQ(CountPicture(w), "stage15/mini1/count3");
}

struct SizeCase {
    const char* name;
    float x, y;
    bool small;
};

class Stage15Mini1Size : public ::testing::TestWithParam<SizeCase> {};

TEST_P(Stage15Mini1Size, SmallIsAtMostPointFortyTwoOnEitherSide) {
    const SizeCase& c = GetParam();
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    SetFinder(w, c.x, c.y);
    EXPECT_EQ(Game(w).isPhotoSucess, c.small);
    EXPECT_EQ(Game(w).isCountDownStart, c.small);
    EXPECT_EQ(w.Active(At("FinderLock")), c.small);
    EXPECT_EQ(w.Active(At("CountDownObjct")), c.small);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Stage15Mini1Size,
                         ::testing::Values(SizeCase{"Exactly", 0.42f, 0.42f, true},
                                           SizeCase{"OnlyWide", 0.42f, 1.0f, true},
                                           SizeCase{"OnlyHigh", 1.0f, 0.3f, true},
                                           SizeCase{"JustOver", 0.43f, 0.43f, false},
                                           SizeCase{"AtTheStart", 1.0f, 1.0f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Spread again after 2 s: the count stops and hides; the next time it shows 3 again and runs a
// full three seconds.
TEST(Stage15Mini1, GrowingTheFinderStopsTheCountWhichStartsOver) {
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    SetFinder(w, 0.4f, 0.4f);
    w.t.Run(1.1);
    EXPECT_EQ(CountPicture(w), "stage15/mini1/count2");
    w.t.Run(1.0);
    EXPECT_EQ(CountPicture(w), "stage15/mini1/count1");
    SetFinder(w, 0.8f, 0.8f);
    EXPECT_FALSE(Game(w).isCountDownStart);
    EXPECT_EQ(Game(w).NowCount, 0);
    EXPECT_FALSE(w.Active(At("FinderLock")));
    EXPECT_FALSE(w.Active(At("CountDownObjct")));
    w.t.Run(2.0);
    EXPECT_FALSE(Game(w).isFlash);

    SetFinder(w, 0.4f, 0.4f);
    EXPECT_EQ(CountPicture(w), "stage15/mini1/count3");
    w.t.Run(2.9);
    EXPECT_FALSE(Game(w).isFlash);
    w.t.Run(0.2);
    EXPECT_TRUE(Game(w).isFlash);
}

// The third second: the shutter closes and opens, the flash, the photo, and 0.7 s + 1 s later the
// result. Pinching after the flash has begun changes nothing.
TEST(Stage15Mini1, TheThirdSecondTakesThePhotoAndBringsTheResult) {
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    SetFinder(w, 0.4f, 0.4f);
    w.t.Run(3.02);
    ASSERT_TRUE(Game(w).isFlash);
    EXPECT_FALSE(w.Active(At("CountDownObjct")));
    EXPECT_FALSE(w.Active(At("Tutolialmaker")));
    EXPECT_NEAR(w.t.Object(At("FlashTop")).transform().localPosition.y, 254, 200);
    w.ClearSounds();
    w.t.Run(0.12);
    EXPECT_EQ(w.Played("st15_camera"), 1);
    EXPECT_FALSE(w.Active(At("Finder")));
    EXPECT_FALSE(w.Active(At("FinderLock")));

    SetFinder(w, 1.5f, 1.5f);  // too late to matter
    EXPECT_TRUE(Game(w).isPhotoSucess);
    w.t.Run(0.2);
    EXPECT_FALSE(w.Active(At("Photo2")));
    EXPECT_TRUE(w.Active(At("Photo3")));
    EXPECT_TRUE(w.Active(At("Photo4")));
    EXPECT_FLOAT_EQ(w.t.Object(At("FlashTop")).transform().localPosition.y, 765);
    EXPECT_FLOAT_EQ(w.t.Object(At("FlashFooder")).transform().localPosition.y, -780);
    w.t.Run(1.1);  // about 1.45 s since the shutter began
    EXPECT_EQ(w.StageClearFlag(15), 9);
    w.t.Run(0.4);
    EXPECT_EQ(w.StageClearFlag(15), 1);
    EXPECT_EQ(w.Played("result"), 1);
    for (int i = 0; i < 50 && !w.Active("UI/ResultWindow/NextBtn"); ++i)
        w.t.Run(0.1);
    EXPECT_TRUE(w.Active("UI/ResultWindow/NextBtn"));
}

// The count's pictures come from the scene: a shorter list than three shows what it has.
TEST(Stage15Mini1, ACountWithTooFewPicturesStillRunsItsThreeSeconds) {
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    Game(w).CountDownSprites = {"stage15/mini1/count3"};
    SetFinder(w, 0.4f, 0.4f);
    w.t.Run(2.0);
    EXPECT_EQ(CountPicture(w), "stage15/mini1/count3");
    w.t.Run(1.1);
    EXPECT_TRUE(Game(w).isFlash);
}

}  // namespace
}  // namespace soramine::stagetest
