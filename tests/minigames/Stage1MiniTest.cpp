// Chapter 1's two mini-games played by real drags: the dryer hands over to the face wash, and the
// face wash clears the chapter.
#include "minigames/drag/DragProgressGame.h"
#include "minigames/drag/Stage1_Mini1.h"
#include "minigames/drag/Stage1_Mini2.h"

#include <gtest/gtest.h>

#include <ostream>

#include "audio/SoundManager.h"
#include "core/ScreenController.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "minigames/markers/TutolialMakerController.h"
#include "tests/stages/support/Finger.h"
#include "tests/stages/support/StageWorld.h"
#include "ui/myFade.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kField = "UI/Screen/Screen_08";
constexpr const char* kDryer = "UI/Screen/Screen_08/Dryer";
constexpr const char* kFoam = "UI/Screen/Screen_08/Sengan";
// Level with the dryer's home, outside both vertical thresholds.
constexpr float kDryerY = -350;

// Gives the position after the game has held the object in its box, relative to its parent. The
// expected values in these tests are therefore the clamped places, not the finger's.
eng::Vec2 Local(StageWorld& w, const char* path) {
    return w.t.Object(path).transform().localPosition.xy();
}

std::string BaseName(StageWorld& w) {
    return w.t.Get<eng::Image>(std::string(kField) + "/base").sprite();
}

float Fill(StageWorld& w) {
    return w.t.Get<eng::Image>(std::string(kField) + "/Progress/fill").fillAmount();
}

// Compares whole lines, so longer messages that merely contain the text don't count. The tests use
// the number to tell a single hand-over from a repeated one.
int LoggedExactly(StageWorld& w, const std::string& line) {
    int n = 0;
    for (const auto& l : w.t.logLines())
        n += l == line ? 1 : 0;
    return n;
}

// Looks through every effect channel, as the caller doesn't know which one took the clip. A
// channel counts only if it holds the clip and is playing, so one that has stopped with the clip
// still in it gives false.
bool SomeChannelPlays(StageWorld& w, const std::string& clip) {
    for (int i = 0; i < eng::AudioDevice::kEffectChannels; ++i) {
        const int channel = eng::AudioDevice::EffectChannel(i);
        auto held = w.audio().Clip(channel);
        if (held && held->name() == clip && w.audio().IsPlaying(channel)) return true;
    }
    return false;
}

TEST(Stage1Mini1, StartsWithItsMusicOnViewSeven) {
    StageWorld w;
    w.Start("Stage1_Mini1");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 7);
    EXPECT_EQ(w.world().FindPath("UI/ChapterWindow"), nullptr);
}

// Drives the dryer beyond its box on both axes, then inside it. The finger at (-300, 100) leaves
// it at (-100, -248), and (40, -500) leaves it at (40, -434): each axis is clamped on its own, so
// x still follows while y is held.
TEST(Stage1Mini1, TheDryerFollowsTheFingerWithinItsBoxAndHumsOncePerDrag) {
    StageWorld w;
    w.Start("Stage1_Mini1");
    Finger finger(w.t, kDryer);
    finger.Down();
    finger.To({-300, 100});
    EXPECT_EQ(Local(w, kDryer), (eng::Vec2{-100, -248}));
    finger.To({40, -500});
    EXPECT_EQ(Local(w, kDryer), (eng::Vec2{40, -434}));
    finger.To({10, -300});
    EXPECT_EQ(Local(w, kDryer), (eng::Vec2{10, -300}));
    EXPECT_TRUE(w.t.Get<TutolialMakerController>("UI/Screen/Screen_08/Tutolialmaker").isDrag);
    w.t.Step();
    // Three moves have been made by now, yet the hum has started once: it belongs to the drag, not
    // to the single event.
    EXPECT_EQ(w.Played("dryler"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeSE.vol, 0.3f);

    finger.Up();
    // The way home takes time, so the position is read only after 0.4 s. The hum must have stopped
    // on all channels by then.
    w.t.Run(0.4);
    EXPECT_EQ(Local(w, kDryer), (eng::Vec2{0, -274}));
    EXPECT_FALSE(SomeChannelPlays(w, "dryler"));
    EXPECT_GE(w.Played("dryler_bottom"), 1);
    EXPECT_FALSE(w.t.Get<TutolialMakerController>("UI/Screen/Screen_08/Tutolialmaker").isDrag);

    finger.Down();
    finger.To({-60, -300});
    w.t.Step();
    // Played counts starts since the scene began, so the second drag brings the total to 2.
    EXPECT_EQ(w.Played("dryler"), 2);
}

// A sweep is worth 0.03. After 33 the progress is 0.99, just short of 1; one more makes 1.02 and
// wins. All moves stay at kDryerY, between the vertical thresholds, so up and down add nothing to
// the sum.
TEST(Stage1Mini1, ThirtyThreeSweepsLeaveItRunningTheThirtyFourthHandsOver) {
    StageWorld w;
    w.Start("Stage1_Mini1");
    Stage1_Mini1& game = w.t.Get<Stage1_Mini1>("STAGE1_MINI1");
    Finger finger(w.t, kDryer);
    finger.Down();
    finger.Sweeps(33, -100, 100, kDryerY);
    EXPECT_NEAR(game.MoveCnt, 0.99f, 1e-4f);
    EXPECT_FLOAT_EQ(Fill(w), game.MoveCnt);
    EXPECT_FALSE(game.won());
    EXPECT_EQ(BaseName(w), "stage1/mini1/base_02");  // 33 alternations from base_01

    finger.To({-100, kDryerY});
    finger.To({100, kDryerY});
    EXPECT_TRUE(game.won());
    // The picture alternates between two sprites with each counted step, so the even total of 34
    // brings back the one that 33 steps had left.
    EXPECT_EQ(BaseName(w), "stage1/mini1/base_01");
    // The win's beat: a sparkle over her hair and the win sound, gone before the hand-over.
    const std::string sparkle =
        std::string(kDryer).substr(0, std::string(kDryer).rfind('/')) + "/SuccessSparkle";
    EXPECT_NE(w.world().FindPath(sparkle), nullptr);
    EXPECT_EQ(w.Played("drag_clear"), 1);
    // The counter stands at 1.02 after the win, but the bar shows no more than full.
    EXPECT_FLOAT_EQ(Fill(w), 1.0f);
    // The drag input is gone: the dryer goes home and no longer follows.
    finger.To({-100, kDryerY});
    w.t.Run(0.4);
    // Without its EventTrigger the dryer gets no more drag events, so the finger, still down,
    // can't pull it away from home or add progress.
    EXPECT_EQ(w.t.Object(kDryer).GetComponent<eng::EventTrigger>(), nullptr);
    EXPECT_EQ(Local(w, kDryer), (eng::Vec2{0, -274}));
    EXPECT_EQ(w.world().activeSceneName(), "Stage1_Mini1");
    // This brings the wait since the win to about 0.9 s: late enough for the sparkle to be gone,
    // too early for the next scene.
    w.t.Run(0.5);
    EXPECT_EQ(w.world().FindPath(sparkle), nullptr);
    EXPECT_EQ(w.world().activeSceneName(), "Stage1_Mini1");

    finger.Up();
    w.t.Run(2.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage1_Mini2");
    // The flag still has the value it had before the win. Winning the dryer game only changes the
    // scene; the face wash is what sets the chapter's flag to 1.
    EXPECT_EQ(w.StageClearFlag(1), 9);
}

// The axes keep separate flags and each adds its own 0.03. The flags outlive a release, so a new
// drag can complete what the last one began.
TEST(Stage1Mini1, OneEventCanFinishBothAxesAndReleasesKeepProgress) {
    StageWorld w;
    w.Start("Stage1_Mini1");
    Stage1_Mini1& game = w.t.Get<Stage1_Mini1>("STAGE1_MINI1");
    Finger finger(w.t, kDryer);
    finger.Down();
    // The dryer rests above the upper threshold: leaving home passes it.
    finger.To({-100, kDryerY});
    EXPECT_FLOAT_EQ(game.MoveCnt, 0);
    EXPECT_TRUE(game.isX_l);
    EXPECT_TRUE(game.isY_t);
    // One event goes from left to right and from top to bottom, so it adds two steps: 0.03 + 0.03
    // = 0.06.
    finger.To({100, -434});
    EXPECT_NEAR(game.MoveCnt, 0.06f, 1e-6f);

    // Sweeps begun in one drag are finished in the next: the release keeps the flags.
    finger.Up();
    w.t.Run(0.4);
    EXPECT_TRUE(game.isX_r);
    EXPECT_TRUE(game.isY_b);
    finger.Down();
    finger.To({-100, kDryerY});
    // Reaching the left completes a sweep with the kept right flag, and leaving home passes the
    // upper threshold again with the kept bottom flag. Two more steps make 0.12.
    EXPECT_NEAR(game.MoveCnt, 0.12f, 1e-6f);
    // Completing the sweep at the left uses up the flag of the right end, so the same visit there
    // can't be counted twice.
    EXPECT_FALSE(game.isX_r);
}

// A stroke as a player makes it: press on the dryer at home, move straight by `by` in `frames`
// frames with `perFrame` pointer events in each, let go, rest 0.35 s.
struct StrokeCase {
    const char* name;
    int frames;
    int perFrame;
    float screenW, screenH;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name in
    // messages instead of its raw bytes.
    friend void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }
};

class DryerStrokes : public testing::TestWithParam<StrokeCase> {};

// Plays the same strokes at different speeds, event rates and window sizes and expects the same
// number to win. With a single event per stroke the dryer jumps from home to the far corner, so
// thresholds crossed between two events must count as well.
TEST_P(DryerStrokes, CountTheSameWhateverTheSpeedEventRateOrWindowSize) {
    const StrokeCase& c = GetParam();
    StageWorld w;
    // Set before the scene starts, so that it runs at this size from its first frame. The strokes
    // are given in canvas points and stay the same for every window.
    w.t->input().SetScreenSize(c.screenW, c.screenH);
    w.Start("Stage1_Mini1");
    Stage1_Mini1& game = w.t.Get<Stage1_Mini1>("STAGE1_MINI1");
    int strokes = 0;
    // The direction flips after each stroke, so that every one after the first ends a horizontal
    // sweep. The limit of 60 ends the loop if the game is never won, and the count check then
    // fails.
    for (float dx = -130; !game.won() && strokes < 60; dx = -dx) {
        ++strokes;
        const eng::Vec2 from = w.t.CanvasPointOf(kDryer);
        // Both ends lie past the thresholds and outside the box: from home at (0, -274) the finger
        // reaches y -454, while the dryer is held at -434.
        const eng::Vec2 to = from + eng::Vec2{dx, -180};
        w.t.Press(from);
        w.t.Step();
        const int events = c.frames * c.perFrame;
        for (int i = 1; i <= events; ++i) {
            // Runs from 1/events up to exactly 1, so the last event is at the stroke's end. With 5
            // frames of 8 events there are 40 moves, each 1/40 of the way.
            const float k = static_cast<float>(i) / static_cast<float>(events);
            w.t.MoveTo(from + (to - from) * k);
            // Lets a frame pass after every perFrame events, so the earlier ones of a group reach
            // the game within the same frame.
            if (i % c.perFrame == 0) w.t.Step();
        }
        w.t.Release(to);
        // The rest lets the dryer glide home, where the next stroke takes its starting point.
        w.t.Run(0.35);
    }
    // The recorded walkthrough's strokes: the first passes the upper and lower thresholds, each
    // later one passes one side and both vertical thresholds again (three sweeps): 1 + 3 x 11.
    EXPECT_EQ(strokes, 12);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, DryerStrokes,
    testing::Values(StrokeCase{"one_frame", 1, 1, 640, 1120}, StrokeCase{"three_frames", 3, 1, 640, 1120},
                    StrokeCase{"five_frames", 5, 1, 640, 1120}, StrokeCase{"twenty_frames", 20, 1, 640, 1120},
                    StrokeCase{"sixty_frames", 60, 1, 640, 1120},
                    StrokeCase{"eight_events_a_frame", 5, 8, 640, 1120},
                    StrokeCase{"default_window_fast", 5, 1, 389, 680},
                    StrokeCase{"default_window_slow", 20, 3, 389, 680},
                    StrokeCase{"full_screen", 5, 2, 1920, 1080}),
    [](const testing::TestParamInfo<StrokeCase>& param) { return std::string(param.param.name); });

// Progress stops at the step that wins, so a second axis finished by the same event neither adds
// to it nor starts another hand-over.
TEST(Stage1Mini1, TheWinningEventCountsOnceEvenIfItFinishesTwoSweeps) {
    StageWorld w;
    w.Start("Stage1_Mini1");
    Stage1_Mini1& game = w.t.Get<Stage1_Mini1>("STAGE1_MINI1");
    Finger finger(w.t, kDryer);
    finger.Down();
    finger.Sweeps(33, -100, 100, kDryerY);
    finger.To({-100, -434});
    finger.To({100, -248});  // the 34th horizontal sweep and a vertical one at once
    EXPECT_TRUE(game.won());
    // 34 steps of 0.03 make 1.02; counting the second axis too would give 1.05.
    EXPECT_NEAR(game.MoveCnt, 1.02f, 1e-4f);
    // Well beyond the one-second delay, so a second scene load would have shown up in the log.
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage1_Mini2");
    EXPECT_EQ(LoggedExactly(w, "MiniLoadScene"), 1);
}

// One threshold of a sweep: with the flag of the other end already set, a position just short of
// the threshold counts nothing and one just past it counts a step.
struct ThresholdCase {
    const char* name;
    const char* scene;
    const char* dragged;
    eng::Vec2 otherEnd;
    eng::Vec2 shortOf;
    eng::Vec2 past;
};

class SweepThresholds : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(SweepThresholds, OnlyAPositionPastTheThresholdCompletesTheSweep) {
    const ThresholdCase& c = GetParam();
    StageWorld w;
    w.Start(c.scene);
    // Asks for the shared base class, so one test body serves both games. Their scenes use the
    // same object name for it.
    DragProgressGame* game = w.t.Object("STAGE1_MINI1").GetComponent<DragProgressGame>();
    ASSERT_NE(game, nullptr);
    Finger finger(w.t, c.dragged);
    finger.Down();
    finger.To(c.otherEnd);
    // The way to the other end may already count a sweep from where the object started.
    const float before = game->MoveCnt;
    finger.To(c.shortOf);
    // Makes sure the box didn't move the object elsewhere. If it had, an unchanged count would say
    // nothing about the threshold.
    ASSERT_EQ(Local(w, c.dragged), c.shortOf);
    EXPECT_FLOAT_EQ(game->MoveCnt, before);
    finger.To(c.past);
    EXPECT_NEAR(game->MoveCnt, before + 0.03f, 1e-6f);
}

// Each pair of positions is one unit apart and encloses the threshold, such as -51.5 and -52.5.
// The other coordinate stays fixed, so only the tested axis can add the 0.03.
INSTANTIATE_TEST_SUITE_P(
    Games, SweepThresholds,
    ::testing::Values(
        ThresholdCase{
            "DryerLeft", "Stage1_Mini1", kDryer, {100, kDryerY}, {-51.5f, kDryerY}, {-52.5f, kDryerY}},
        ThresholdCase{
            "DryerRight", "Stage1_Mini1", kDryer, {-100, kDryerY}, {79.5f, kDryerY}, {80.5f, kDryerY}},
        ThresholdCase{"DryerBottom", "Stage1_Mini1", kDryer, {0, -248}, {0, -429.5f}, {0, -430.5f}},
        ThresholdCase{"DryerTop", "Stage1_Mini1", kDryer, {0, -434}, {0, -309.5f}, {0, -308.5f}},
        ThresholdCase{"FoamLeft", "Stage1_Mini2", kFoam, {113, -197}, {-51.5f, -197}, {-52.5f, -197}},
        ThresholdCase{"FoamRight", "Stage1_Mini2", kFoam, {-88, -197}, {79.5f, -197}, {80.5f, -197}},
        ThresholdCase{"FoamBottom", "Stage1_Mini2", kFoam, {13, -91}, {13, -235.5f}, {13, -236.5f}},
        ThresholdCase{"FoamTop", "Stage1_Mini2", kFoam, {13, -263}, {13, -114.5f}, {13, -113.5f}}),
    [](const auto& param) { return std::string(param.param.name); });

// Brackets the delay from both sides: nothing has happened 0.95 s after the win, and 0.1 s later
// the load is logged and the blocker is on.
TEST(Stage1Mini1, TheDryerHandsOverOneSecondAfterTheWinningSweep) {
    StageWorld w;
    w.Start("Stage1_Mini1");
    Stage1_Mini1& game = w.t.Get<Stage1_Mini1>("STAGE1_MINI1");
    Finger finger(w.t, kDryer);
    finger.Down();
    finger.Sweeps(34, -100, 100, kDryerY);
    ASSERT_TRUE(game.won());
    finger.Up();
    w.t.Run(0.95);
    EXPECT_EQ(LoggedExactly(w, "MiniLoadScene"), 0);
    EXPECT_FALSE(w.t.Get<ScreenController>("UI/Screen").isBlockerEnable());
    w.t.Run(0.1);
    EXPECT_EQ(LoggedExactly(w, "MiniLoadScene"), 1);
    EXPECT_TRUE(w.t.Get<ScreenController>("UI/Screen").isBlockerEnable());
}

// The idle time starts again at the release. The marker is still hidden 2.5 s after it and more
// than half visible at 5 s, much as after the scene's start.
TEST(Stage1Mini1, TheHandMarkerComesWhenIdleAndGoesWhenDragging) {
    StageWorld w;
    w.Start("Stage1_Mini1");
    const std::string marker = std::string(kField) + "/Tutolialmaker";
    auto alpha = [&] { return w.t.Get<eng::Image>(marker).color().a; };
    w.t.Run(2.9);
    // The fade component is added only when the marker begins to appear, so its absence shows that
    // the wait is still running.
    EXPECT_EQ(w.t.Object(marker).GetComponent<myFade>(), nullptr);
    w.t.Run(2.2);
    EXPECT_GT(alpha(), 0.95f);

    Finger finger(w.t, kDryer);
    finger.Down();
    finger.To({-60, kDryerY});
    w.t.Run(2.0);  // holding still: still a drag
    EXPECT_LT(alpha(), 0.05f);
    finger.Up();
    w.t.Run(2.5);
    EXPECT_LT(alpha(), 0.05f);
    w.t.Run(2.5);
    EXPECT_GT(alpha(), 0.5f);
}

// The hands move a tenth as far as the foam, from a base height of 100. Foam at (-88, -91) puts
// them at (-8.8, 90.9), and foam at (50, -150) at (5, 85).
TEST(Stage1Mini2, TheFoamAndHisHandsFollowTheFinger) {
    StageWorld w;
    w.Start("Stage1_Mini2");
    Finger finger(w.t, kFoam);
    finger.Down();
    finger.To({-200, 0});
    EXPECT_EQ(Local(w, kFoam), (eng::Vec2{-88, -91}));
    EXPECT_NEAR(Local(w, "UI/Screen/Screen_08/Hand").x, -8.8f, 1e-4f);
    EXPECT_NEAR(Local(w, "UI/Screen/Screen_08/Hand").y, 90.9f, 1e-4f);
    finger.To({50, -150});
    EXPECT_NEAR(Local(w, "UI/Screen/Screen_08/Hand").x, 5, 1e-4f);
    EXPECT_NEAR(Local(w, "UI/Screen/Screen_08/Hand").y, 85, 1e-4f);
    EXPECT_TRUE(w.t.Get<Stage1_Mini2>("STAGE1_MINI1").isDrag);

    finger.Up();
    w.t.Run(0.4);
    EXPECT_EQ(Local(w, kFoam), (eng::Vec2{13, -197}));
    // The hands' rest place is a position of its own: the drag rule would give (1.3, 80.3) for the
    // foam's home.
    EXPECT_EQ(Local(w, "UI/Screen/Screen_08/Hand"), (eng::Vec2{0, 113}));
    EXPECT_FALSE(w.t.Get<Stage1_Mini2>("STAGE1_MINI1").isDrag);
}

TEST(Stage1Mini2, TheWashSoundRepeatsWhileDraggingAndStopsOnRelease) {
    StageWorld w;
    w.Start("Stage1_Mini2");
    Finger finger(w.t, kFoam);
    finger.Down();
    finger.To({-60, -197});
    w.t.Run(1.5);  // plays at 0, 0.7 and 1.4 s
    EXPECT_EQ(w.Played("senganloop"), 3);
    EXPECT_FLOAT_EQ(w.sound().volumeSE.vol, 0.7f);
    finger.To({40, -197});  // more drag events do not start a second loop
    // Now 1.6 s into the drag, before the next repeat at 2.1 s. A loop started by the second move
    // would have added a play.
    w.t.Run(0.1);
    EXPECT_EQ(w.Played("senganloop"), 3);

    finger.Up();
    w.t.Step();
    EXPECT_FALSE(SomeChannelPlays(w, "senganloop"));
    // Nearly three repeat periods, so a loop that outlived the release would be heard here.
    w.t.Run(2.0);
    EXPECT_EQ(w.Played("senganloop"), 3);

    finger.Down();
    finger.To({-60, -197});
    w.t.Step();
    EXPECT_EQ(w.Played("senganloop"), 4);
}

TEST(Stage1Mini2, ThirtyFourSweepsClearTheChapter) {
    StageWorld w;
    w.Start("Stage1_Mini2");
    Stage1_Mini2& game = w.t.Get<Stage1_Mini2>("STAGE1_MINI1");
    Finger finger(w.t, kFoam);
    finger.Down();
    finger.Sweeps(33, -88, 113, -197);
    EXPECT_FALSE(game.won());
    finger.Sweeps(1, -88, 113, -197);
    EXPECT_TRUE(game.won());
    const std::string sparkle =
        std::string(kFoam).substr(0, std::string(kFoam).rfind('/')) + "/SuccessSparkle";
    EXPECT_NE(w.world().FindPath(sparkle), nullptr);
    EXPECT_EQ(w.Played("drag_clear"), 1);
    w.t.Run(0.5);
    EXPECT_EQ(Local(w, kFoam), (eng::Vec2{13, -197}));
    // The win alone doesn't clear the chapter: the flag changes between 0.85 s and 1.1 s after it,
    // together with the result.
    EXPECT_EQ(w.StageClearFlag(1), 9);

    w.t.Run(0.35);
    // The beat is over before the result comes.
    EXPECT_EQ(w.world().FindPath(sparkle), nullptr);
    EXPECT_EQ(w.StageClearFlag(1), 9);
    w.t.Run(0.25);
    EXPECT_EQ(w.StageClearFlag(1), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.1f);
    EXPECT_EQ(w.Played("result"), 1);
    EXPECT_FALSE(SomeChannelPlays(w, "senganloop"));
    EXPECT_TRUE(w.Active("UI/ResultWindow"));
    // The finger has been down since before the win, so the result comes without waiting for a
    // release. Letting go afterwards must not load a scene.
    finger.Up();
    w.t.Run(2.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage1_Mini2");
}

}  // namespace
}  // namespace soramine::stagetest
