// Chapter 11's cup: the water runs only while the handle is held, through the real press and
// release (mouse or finger alike), rises 3 units a frame, and the full cup clears the chapter once.
#include "minigames/tap/Stage11_Mini1.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kHandle = "UI/Screen/Screen_08/Totte";
constexpr const char* kRunning = "UI/Screen/Screen_08/FacetWater";
constexpr const char* kWater = "UI/Screen/Screen_08/Glass/Cupwater";

// The cup game after its slide-in; the finger is not down yet.
class CupGame : public ::testing::Test {
protected:
    void SetUp() override {
        w.Start("Stage11_Mini1");
        w.t.Run(0.5);
    }
    Stage11_Mini1& game() { return w.t.Get<Stage11_Mini1>("STAGE11_MINI1"); }
    float Level() { return w.t.Object(kWater).transform().localPosition.y; }
    std::string Handle() { return w.t.Get<eng::Image>(kHandle).sprite(); }
    void Down() {
        w.t.Press(w.t.CanvasPointOf(kHandle));
        w.t.Step();
    }
    void Up() {
        w.t.Release(w.t.CanvasPointOf(kHandle));
        w.t.Step();
    }
    // Held down through `frames` frames in all (the press's own frame included), then let go.
    void Hold(int frames) {
        Down();
        w.t.Step(frames - 1);
        Up();
    }

    StageWorld w{StageWorld::GameData{}};
};

TEST_F(CupGame, StartsEmptyWithTheTapClosedAndTheMarkerShown) {
    EXPECT_EQ(w.Played("stage_sub"), 1);
    EXPECT_FLOAT_EQ(Level(), -487);
    EXPECT_FALSE(w.Active(kRunning));
    EXPECT_EQ(Handle(), "stage11/mini1/handle_closed");
    EXPECT_TRUE(w.Active("UI/Screen/Screen_08/Tutolialmaker"));
    EXPECT_FALSE(w.Active("UI/ChapterWindow"));
}

TEST_F(CupGame, WaterRunsOnlyWhileTheHandleIsHeld) {
    Down();
    EXPECT_TRUE(game().isPointerDown);
    EXPECT_TRUE(w.Active(kRunning));
    EXPECT_EQ(Handle(), "stage11/mini1/handle_open");
    EXPECT_EQ(w.Played("senganloop"), 1);
    w.t.Step(9);
    EXPECT_FLOAT_EQ(Level(), -487 + 3 * 10);
    // The water sound comes again every 0.7 s while the tap runs.
    w.t.Run(0.75);
    EXPECT_EQ(w.Played("senganloop"), 2);
    Up();
    const float held = Level();
    EXPECT_FALSE(game().isPointerDown);
    EXPECT_FALSE(w.Active(kRunning));
    EXPECT_EQ(Handle(), "stage11/mini1/handle_closed");
    w.t.Run(1.5);
    EXPECT_FLOAT_EQ(Level(), held);
    EXPECT_EQ(w.Played("senganloop"), 2) << "the loop stopped with the tap";
}

TEST_F(CupGame, PressesAddUpAndTheHundredAndFortyNinthFrameFillsTheCup) {
    Hold(100);
    EXPECT_FLOAT_EQ(Level(), -487 + 3 * 100);
    EXPECT_FALSE(game().isClear);
    Hold(48);
    EXPECT_FLOAT_EQ(Level(), -43);
    EXPECT_FALSE(game().isClear);
    Down();
    EXPECT_FLOAT_EQ(Level(), -40);
    EXPECT_TRUE(game().isClear);
    EXPECT_EQ(Handle(), "stage11/mini1/handle_closed");
    EXPECT_FALSE(w.t.Get<eng::Image>(kHandle).raycastTarget());
    Up();
    EXPECT_EQ(w.StageClearFlag(11), 9) << "the result waits a second";
    w.t.Run(1.1);
    EXPECT_EQ(w.StageClearFlag(11), 1);
    EXPECT_EQ(w.Played("result"), 1);

    // A full cup takes no more presses: the water stays, and nothing is cleared twice.
    w.ClearSounds();
    Hold(30);
    EXPECT_FALSE(game().isPointerDown);
    EXPECT_FLOAT_EQ(Level(), -40);
    w.t.Run(2.0);
    EXPECT_EQ(w.Played("result"), 0);
    EXPECT_EQ(w.Played("senganloop"), 0);
}

TEST_F(CupGame, ALongPressRunsThroughTheFullMarkOnceAndClearsOnce) {
    // Held on past the full mark: the level is checked before each step, so one more step lands
    // above it and the water stops there.
    Down();
    w.t.Step(200);
    EXPECT_TRUE(game().isClear);
    EXPECT_FLOAT_EQ(Level(), -37);
    Up();
    w.t.Run(3.0);
    EXPECT_EQ(w.Played("result"), 1);
    EXPECT_TRUE(w.Active("UI/ResultWindow/NextBtn"));
}

}  // namespace
}  // namespace soramine::stagetest
