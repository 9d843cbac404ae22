// Chapter 18's painting, a wipe game on her canvas: only side-to-side strokes count, each takes a
// little of the unfinished picture away, and the 51st clears the chapter.
#include "minigames/drag/Stage18_Mini1.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ScreenController.h"
#include "engine/ui/Image.h"
#include "tests/stages/support/Finger.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kBrush = "UI/Screen/Screen_08/Brushi";
constexpr const char* kUnfinished = "UI/Screen/Screen_08/Picture1";
constexpr const char* kFinished = "UI/Screen/Screen_08/Picture2";
// Across the canvas, inside the brush's clamp.
constexpr float kLeft = -150, kRight = 150, kY = 20;
const eng::Vec2 kHome{171, 147};

Stage18_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage18_Mini1>("STAGE18_MINI1");
}

eng::Vec2 Local(StageWorld& w, const char* path) {
    return w.t.Object(path).transform().localPosition.xy();
}

float Alpha(StageWorld& w, const char* path) {
    return w.t.Get<eng::Image>(path).color().a;
}

TEST(Stage18Mini1, StartsOnViewSevenWithItsMusicTheBrushHomeAndBothPicturesBound) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage18_Mini1");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 7);
    EXPECT_EQ(w.world().FindPath("UI/ChapterWindow"), nullptr);
    EXPECT_EQ(Local(w, kBrush), kHome);
    EXPECT_EQ(Game(w).first.get(), w.t.Object(kUnfinished).GetComponent<eng::Image>());
    EXPECT_EQ(Game(w).second.get(), w.t.Object(kFinished).GetComponent<eng::Image>());
    EXPECT_FLOAT_EQ(Game(w).alfa1, 1.0f);
    EXPECT_FLOAT_EQ(Game(w).alpha, 0.02f);
    EXPECT_EQ(WipeGame::SweepsToWin(Stage18_Mini1::Design().step), 51);
}

TEST(Stage18Mini1, TheBrushStaysOnTheCanvasAndOnlySideToSideStrokesPaint) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage18_Mini1");
    Stage18_Mini1& game = Game(w);
    Finger finger(w.t, kBrush);
    finger.Down();
    for (int i = 0; i < 10; ++i) {
        finger.To({0, -126});
        finger.To({0, 147});
    }
    EXPECT_FLOAT_EQ(game.MoveCnt, 0);
    EXPECT_FLOAT_EQ(Alpha(w, kUnfinished), 1.0f);
    // The clamp's corners; from home (right of the right mark) the way left is the first sweep.
    finger.To({-400, -500});
    EXPECT_EQ(Local(w, kBrush), (eng::Vec2{-182, -126}));
    EXPECT_FLOAT_EQ(game.MoveCnt, 0.02f);
    finger.To({400, 500});
    EXPECT_EQ(Local(w, kBrush), (eng::Vec2{171, 147}));
    EXPECT_FLOAT_EQ(game.MoveCnt, 0.04f);
    EXPECT_FLOAT_EQ(Alpha(w, kUnfinished), 1.0f - 2 * 0.02f);
    EXPECT_FLOAT_EQ(Alpha(w, kFinished), 1.0f);
    EXPECT_FLOAT_EQ(w.t.Get<eng::Image>("UI/Screen/Screen_08/Progress/fill").fillAmount(), game.MoveCnt);

    // A release sends the brush home and keeps the paint.
    finger.To({-100, 0});
    finger.Up();
    w.t.Run(0.4);
    EXPECT_EQ(Local(w, kBrush), kHome);
    EXPECT_FLOAT_EQ(game.MoveCnt, 0.06f);
    EXPECT_FALSE(game.won());
}

TEST(Stage18Mini1, FiftyOneSweepsFinishThePictureAndClearTheChapterASecondLater) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage18_Mini1");
    Stage18_Mini1& game = Game(w);
    Finger finger(w.t, kBrush);
    finger.Down();
    // The way from home to the left is the first sweep.
    finger.Sweeps(49, kLeft, kRight, kY);
    EXPECT_FALSE(game.won());
    EXPECT_GT(Alpha(w, kUnfinished), 0.0f);
    finger.Sweeps(1, kLeft, kRight, kY);
    EXPECT_TRUE(game.won());
    EXPECT_EQ(w.Played("drag_clear"), 1);
    EXPECT_LT(Alpha(w, kUnfinished), 0.0f + 1e-4f);

    // The brush no longer follows and rests at home; the result a second later, music not lowered.
    finger.To({-100, 0});
    w.t.Run(0.5);
    EXPECT_EQ(Local(w, kBrush), kHome);
    EXPECT_EQ(w.StageClearFlag(18), 9);
    w.t.Run(0.6);
    EXPECT_EQ(w.StageClearFlag(18), 1);
    EXPECT_EQ(w.Played("result"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    EXPECT_TRUE(w.Active("UI/ResultWindow"));
    finger.Up();
    w.t.Run(2.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage18_Mini1");
    EXPECT_EQ(w.Played("result"), 1);
}

}  // namespace
}  // namespace soramine::stagetest
