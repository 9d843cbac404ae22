// Chapter 9's shoe brushing, the first of the wipe games: only side-to-side strokes count, each
// takes a little of the dusty picture away, and the 51st clears the chapter.
#include "minigames/drag/Stage9_Mini1.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ScreenController.h"
#include "engine/ui/Image.h"
#include "tests/stages/support/Finger.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kBrush = "UI/Screen/Screen_08/Brushi";
constexpr const char* kDusty = "UI/Screen/Screen_08/Shoes1";
constexpr const char* kClean = "UI/Screen/Screen_08/Shoes2";
// Across the shoes, inside the brush's clamp.
constexpr float kLeft = -150, kRight = 150, kY = 100;

Stage9_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage9_Mini1>("STAGE9_MINI1");
}

eng::Vec2 Local(StageWorld& w, const char* path) {
    return w.t.Object(path).transform().localPosition.xy();
}

float Alpha(StageWorld& w, const char* path) {
    return w.t.Get<eng::Image>(path).color().a;
}

TEST(WipeGame, SweepsToWinFollowTheSingleFloatSum) {
    struct Case {
        float step;
        int sweeps;
    };
    for (const Case c : {Case{0.02f, 51}, Case{0.05f, 20}, Case{0.03f, 34}, Case{0.5f, 3}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(WipeGame::SweepsToWin(c.step), c.sweeps);
    }
}

TEST(Stage9Mini1, StartsOnViewSevenWithItsMusicAndTheBrushAtHome) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage9_Mini1");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 7);
    EXPECT_EQ(w.world().FindPath("UI/ChapterWindow"), nullptr);
    EXPECT_EQ(Local(w, kBrush), (eng::Vec2{160, 223}));
    EXPECT_FLOAT_EQ(Game(w).alfa1, 1.0f);
    EXPECT_FLOAT_EQ(Game(w).alpha, 0.02f);
}

TEST(Stage9Mini1, EachSideToSideSweepFadesTheDustyShoesAndUpAndDownDoesNothing) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage9_Mini1");
    Stage9_Mini1& game = Game(w);
    Finger finger(w.t, kBrush);
    finger.Down();
    // Up and down, far past any height, never counts.
    for (int i = 0; i < 10; ++i) {
        finger.To({0, -50});
        finger.To({0, 249});
    }
    EXPECT_FLOAT_EQ(game.MoveCnt, 0);
    EXPECT_FLOAT_EQ(Alpha(w, kDusty), 1.0f);
    // The brush stays in its box. Its home lies right of the right threshold, so the stroke
    // from there to the left edge is the first sweep, and back to the right edge the second.
    finger.To({-400, 500});
    EXPECT_EQ(Local(w, kBrush), (eng::Vec2{-182, 249}));
    EXPECT_FLOAT_EQ(game.MoveCnt, 0.02f);
    EXPECT_FLOAT_EQ(Alpha(w, kDusty), 0.98f);
    finger.To({400, -400});
    EXPECT_EQ(Local(w, kBrush), (eng::Vec2{202, -50}));
    EXPECT_FLOAT_EQ(game.MoveCnt, 0.04f);

    finger.Sweeps(2, kLeft, kRight, kY);  // to the left first, then right and left again
    EXPECT_FLOAT_EQ(game.MoveCnt, 0.10f);
    EXPECT_FLOAT_EQ(Alpha(w, kDusty), 1.0f - 5 * 0.02f);
    EXPECT_FLOAT_EQ(Alpha(w, kClean), 1.0f);
    EXPECT_FLOAT_EQ(w.t.Get<eng::Image>("UI/Screen/Screen_08/Progress/fill").fillAmount(), game.MoveCnt);

    // A release sends the brush home and keeps what was done.
    finger.Up();
    w.t.Run(0.4);
    EXPECT_EQ(Local(w, kBrush), (eng::Vec2{160, 223}));
    EXPECT_FLOAT_EQ(game.MoveCnt, 0.10f);
    EXPECT_FALSE(game.won());
}

TEST(Stage9Mini1, FiftyOneSweepsTakeTheBrushAwayAndClearTheChapterASecondLater) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage9_Mini1");
    Stage9_Mini1& game = Game(w);
    Finger finger(w.t, kBrush);
    finger.Down();
    // The way from home to the left is the first sweep.
    finger.Sweeps(49, kLeft, kRight, kY);
    EXPECT_FALSE(game.won());
    EXPECT_GT(Alpha(w, kDusty), 0.0f);
    finger.Sweeps(1, kLeft, kRight, kY);
    EXPECT_TRUE(game.won());
    EXPECT_EQ(w.Played("drag_clear"), 1);
    EXPECT_LT(Alpha(w, kDusty), 0.0f + 1e-4f);

    // The brush no longer follows and rests where the win sent it.
    finger.To({-100, 0});
    w.t.Run(0.5);
    EXPECT_EQ(Local(w, kBrush), (eng::Vec2{160, 223}));
    EXPECT_EQ(w.StageClearFlag(9), 9);
    w.t.Run(0.6);
    EXPECT_EQ(w.StageClearFlag(9), 1);
    EXPECT_EQ(w.Played("result"), 1);
    // A result clear without the quieter music.
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    EXPECT_TRUE(w.Active("UI/ResultWindow"));
    finger.Up();
    w.t.Run(2.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage9_Mini1");
    EXPECT_EQ(w.Played("result"), 1);
}

}  // namespace
}  // namespace soramine::stagetest
