// Chapter 3's ride: the pedal counts only full circles, the tyre speeds up in steps from the first
// one, the scenery runs past and comes round again, and a full bar goes on into the room.
#include "minigames/drag/Stage3_Mini1.h"

#include <gtest/gtest.h>

#include "tests/stages/support/Finger.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kPedal = "UI/Screen/Screen_08/Maker";

Stage3_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage3_Mini1>("STAGE3_MINI1");
}

// The chapter card, then "ノベル1": the pedal is free.
void Open(StageWorld& w) {
    w.Start("Stage3_Mini1");
    w.t.Run(2.6);
    w.t.Tap("UI/ChapterWindow/bg");
    w.t.Run(1.0);
    ASSERT_TRUE(w.ReadToEnd());
}

// One full circle of the pedal round the crank, in the pedal's parent space.
void Circle(Finger& finger) {
    finger.To({-100, -300});
    finger.To({-100, -120});
    finger.To({100, -120});
    finger.To({100, -300});
}

TEST(Stage3Mini1, TheSpeedRisesInStepsWithTheSweeps) {
    struct Case {
        int sweepsBefore;
        float speed;
    };
    for (const Case& c : {Case{0, 6}, Case{1, 12}, Case{4, 12}, Case{5, 18}, Case{7, 18}, Case{8, 24},
                          Case{13, 24}, Case{14, 30}, Case{33, 30}}) {
        EXPECT_FLOAT_EQ(TyreGame::SpeedAfter(c.sweepsBefore), c.speed) << c.sweepsBefore << " sweeps before";
    }
}

TEST(Stage3Mini1, LeftAndRightAloneNeverCountOnlyFullCirclesDo) {
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    Finger finger(w.t, kPedal);
    finger.Down();
    for (int i = 0; i < 10; ++i) {
        finger.To({-200, -210});
        finger.To({200, -210});
    }
    EXPECT_FLOAT_EQ(Game(w).MoveCnt, 0);
    EXPECT_FALSE(Game(w).isRotationAnimation);

    // The left and right already seen count with the circle's bottom and top; the rest of the
    // circle, with the sides the pedal is on at that moment, makes one more.
    Circle(finger);
    EXPECT_NEAR(Game(w).MoveCnt, 0.06f, 1e-6f);
    EXPECT_EQ(Game(w).lv, 2);
    EXPECT_FLOAT_EQ(Game(w).speed, 12);
    // From now on every frame turns the tyre and runs the scenery.
    const float angle = w.t.Object("UI/Screen/Screen_08/Tire").transform().localRotation;
    w.t.Step();
    EXPECT_FLOAT_EQ(w.t.Object("UI/Screen/Screen_08/Tire").transform().localRotation, angle - 12);
    finger.Up();
    w.t.Run(0.4);
    EXPECT_EQ(w.t.Object(kPedal).transform().localPosition.xy(), (eng::Vec2{-11, -308}));
}

TEST(Stage3Mini1, TheScenerySlidesOutLeftAndComesBackFromTheRight) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage3_Mini1");
    Stage3_Mini1& game = Game(w);
    game.TaiyaRotation();  // speed 6: the scenery runs 9 a frame
    eng::GameObject& bg = w.t.Object("UI/Screen/Screen_08/Roadside/bg");
    w.t.Step();
    EXPECT_FLOAT_EQ(bg.transform().localPosition.x, -1 - 9);
    EXPECT_FLOAT_EQ(bg.transform().localPosition.y, 0);
    game.bgf = -700;
    w.t.Step();
    EXPECT_FLOAT_EQ(bg.transform().localPosition.x, 732);
    EXPECT_FLOAT_EQ(game.bgf, 732);
}

TEST(Stage3Mini1, TheFifteenthSweepRunsAtThirtyAndTheThirtyFourthGoesOnIntoTheRoom) {
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    Finger finger(w.t, kPedal);
    finger.Down();
    // Round and round, a quarter at a time, until the given number of sweeps has counted.
    const eng::Vec2 quarters[] = {{-100, -300}, {-100, -120}, {100, -120}, {100, -300}};
    int at = 0;
    auto pedalUntil = [&](int sweeps) {
        for (int guard = 0; guard < 400 && Game(w).lv < sweeps; ++guard)
            finger.To(quarters[at++ % 4]);
    };
    pedalUntil(14);
    EXPECT_FLOAT_EQ(Game(w).speed, 24);
    pedalUntil(15);
    EXPECT_FLOAT_EQ(Game(w).speed, 30);
    pedalUntil(33);
    EXPECT_NEAR(Game(w).MoveCnt, 0.99f, 1e-4f);
    EXPECT_FALSE(Game(w).won());
    pedalUntil(34);
    EXPECT_TRUE(Game(w).won());
    finger.Up();
    w.t.Run(0.5);
    EXPECT_EQ(w.t.Object(kPedal).transform().localPosition.xy(), (eng::Vec2{0, -274}));
    EXPECT_EQ(w.world().activeSceneName(), "Stage3_Mini1");
    w.t.Run(2.5);
    EXPECT_EQ(w.world().activeSceneName(), "Stage3");
    EXPECT_EQ(w.StageClearFlag(3), 9);  // the room records the clear
}

TEST(Stage3Mini1, TheHandShowsOnlyOnceTheOpeningBlockHasBeenRead) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage3_Mini1");
    w.t.Run(2.6);
    w.t.Tap("UI/ChapterWindow/bg");
    w.t.Run(1.0);
    ASSERT_TRUE(w.Active("UI/SerifLayer/SerifArea"));
    EXPECT_FALSE(w.Active("UI/Screen/Screen_08/Tutolialmaker"));
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_TRUE(w.Active("UI/Screen/Screen_08/Tutolialmaker"));
}

}  // namespace
}  // namespace soramine::stagetest
