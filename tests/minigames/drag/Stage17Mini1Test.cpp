// Chapter 17's hair wash, a wipe game that swaps its pictures: only side-to-side strokes of the
// foam count, each swaps the hair and the foam, the wash sound runs while the foam is held, and
// the 20th sweep clears the chapter.
#include "minigames/drag/Stage17_Mini1.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ScreenController.h"
#include "engine/ui/Image.h"
#include "tests/stages/support/Finger.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kFoam = "UI/Screen/Screen_08/Controll";
constexpr const char* kHands = "UI/Screen/Screen_08/Hands";
// Across her hair, inside the foam's clamp.
constexpr float kLeft = -80, kRight = 100, kY = -240;

Stage17_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage17_Mini1>("STAGE17_MINI1");
}

eng::Vec2 Local(StageWorld& w, const char* path) {
    return w.t.Object(path).transform().localPosition.xy();
}

// Which of Hair01, Hair02, Wash01, Wash02 are shown.
std::array<bool, 4> Pictures(StageWorld& w) {
    std::array<bool, 4> shown{};
    int i = 0;
    for (const char* name : {"Hair01", "Hair02", "Wash01", "Wash02"})
        shown[i++] = w.Active(std::string("UI/Screen/Screen_08/") + name);
    return shown;
}

TEST(Stage17Mini1, StartsWithItsMusicTheFoamAndHandsAtHomeAndDryHair) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage17_Mini1");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 7);
    EXPECT_EQ(Local(w, kFoam), (eng::Vec2{13, -239}));
    EXPECT_EQ(Local(w, kHands), Stage17_Mini1::kHandsHome);
    EXPECT_EQ(Pictures(w), (std::array{true, false, false, false}));
    EXPECT_EQ(WipeGame::SweepsToWin(Stage17_Mini1::Design().step), 20);
}

TEST(Stage17Mini1, EachSweepSwapsHairAndFoamAndUpAndDownDoesNothing) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage17_Mini1");
    Stage17_Mini1& game = Game(w);
    Finger finger(w.t, kFoam);
    finger.Down();
    for (int i = 0; i < 8; ++i) {
        finger.To({0, -400});
        finger.To({0, 0});
    }
    EXPECT_FLOAT_EQ(game.MoveCnt, 0);
    EXPECT_EQ(Pictures(w), (std::array{true, false, false, false}));
    // Clamped to its box; the hands follow at a tenth, 50 to the left and 100 up.
    finger.To({-400, 500});
    EXPECT_EQ(Local(w, kFoam), (eng::Vec2{-88, -140}));
    EXPECT_EQ(Local(w, kHands), (eng::Vec2{-88.0f / 10 - 50, -140.0f / 10 + 100}));
    EXPECT_FLOAT_EQ(game.MoveCnt, 0);

    struct Step {
        float x;
        std::array<bool, 4> pictures;  // Hair01, Hair02, Wash01, Wash02
    };
    for (const Step step : {Step{kRight, {false, true, true, false}}, Step{kLeft, {true, false, false, true}},
                            Step{kRight, {false, true, true, false}}}) {
        finger.To({step.x, kY});
        EXPECT_EQ(Pictures(w), step.pictures);
    }
    EXPECT_FLOAT_EQ(game.MoveCnt, 0.15f);
    EXPECT_FLOAT_EQ(w.t.Get<eng::Image>("UI/Screen/Screen_08/Progress/fill").fillAmount(), game.MoveCnt);
}

TEST(Stage17Mini1, TheWashSoundRepeatsWhileHeldAndAReleaseSendsFoamAndHandsHome) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage17_Mini1");
    w.t.Run(0.5);
    w.ClearSounds();
    Finger finger(w.t, kFoam);
    finger.Down();
    finger.To({kLeft, kY});
    EXPECT_FLOAT_EQ(w.sound().volumeSE.vol, 0.7f);
    EXPECT_EQ(w.Played("senganloop"), 1);
    finger.To({kRight, kY});  // one loop a drag, however many events
    EXPECT_EQ(w.Played("senganloop"), 1);
    w.t.Run(1.5);  // again at 0.7 s and 1.4 s
    EXPECT_EQ(w.Played("senganloop"), 3);
    finger.Up();
    w.t.Run(0.4);
    EXPECT_EQ(Local(w, kFoam), (eng::Vec2{13, -239}));
    EXPECT_EQ(Local(w, kHands), Stage17_Mini1::kHandsHome);
    EXPECT_FALSE(Game(w).isSengan);
    w.t.Run(2.0);
    EXPECT_EQ(w.Played("senganloop"), 3);
    // A new drag starts it again, and the sweep begun before the release still counts.
    Finger again(w.t, kFoam);
    again.Down();
    again.To({kLeft, kY});
    EXPECT_EQ(w.Played("senganloop"), 4);
    EXPECT_FLOAT_EQ(Game(w).MoveCnt, 0.10f);
    again.Up();
}

TEST(Stage17Mini1, TwentySweepsTakeTheFoamAwayAndClearTheChapterASecondLater) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage17_Mini1");
    Stage17_Mini1& game = Game(w);
    Finger finger(w.t, kFoam);
    finger.Down();
    finger.Sweeps(19, kLeft, kRight, kY);
    EXPECT_FALSE(game.won());
    finger.Sweeps(1, kLeft, kRight, kY);
    EXPECT_TRUE(game.won());
    EXPECT_EQ(w.Played("drag_clear"), 1);

    // The foam no longer follows and rests where the win sent it, not at its home.
    finger.To({-60, -300});
    w.t.Run(0.5);
    EXPECT_EQ(Local(w, kFoam), (eng::Vec2{13, -197}));
    EXPECT_EQ(w.StageClearFlag(17), 9);
    const int loops = w.Played("senganloop");
    w.t.Run(0.6);
    EXPECT_EQ(w.StageClearFlag(17), 1);
    EXPECT_EQ(w.Played("result"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    EXPECT_TRUE(w.Active("UI/ResultWindow"));
    // The wash sound stopped with the win, though the foam was never let go.
    w.t.Run(2.0);
    EXPECT_EQ(w.Played("senganloop"), loops);
    finger.Up();
    EXPECT_EQ(w.world().activeSceneName(), "Stage17_Mini1");
}

}  // namespace
}  // namespace soramine::stagetest
