// Chapter 6's ride home: the ride waits out of sight until "ノベル1" has been read and its
// Sendmove slides it in; the tyre turns the other way and the scenery runs to the right and comes
// round again from the left.
#include "minigames/drag/Stage6_Mini1.h"

#include <gtest/gtest.h>

#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kRide = "UI/Screen/Screen_08/Ride";

Stage6_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage6_Mini1>("STAGE6_MINI1");
}

TEST(Stage6Mini1, TheRideSlidesInOnceTheOpeningBlockHasBeenRead) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage6_Mini1");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    const eng::Vec3 away = w.t.Object(kRide).transform().localPosition;
    EXPECT_NE(away.x, 0);
    w.t.Run(2.6);
    w.t.Tap("UI/ChapterWindow/bg");
    w.t.Run(1.0);
    ASSERT_TRUE(w.Active("UI/SerifLayer/SerifArea"));
    EXPECT_FALSE(w.Active("UI/Screen/Screen_08/Tutolialmaker"));
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_TRUE(w.Active("UI/Screen/Screen_08/Tutolialmaker"));
    EXPECT_FALSE(Game(w).isMove);
    w.t.Run(0.5);
    EXPECT_GT(w.t.Object(kRide).transform().localPosition.x, 0);
    w.t.Run(0.6);
    const eng::Vec3 in = w.t.Object(kRide).transform().localPosition;
    EXPECT_FLOAT_EQ(in.x, 0);
    EXPECT_FLOAT_EQ(in.y, 0);
    EXPECT_FLOAT_EQ(in.z, 10);
}

TEST(Stage6Mini1, WithoutSendmoveTheBlockEndLeavesTheRideAway) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage6_Mini1");
    w.t.Step(2);
    const float away = w.t.Object(kRide).transform().localPosition.x;
    Game(w).SerifShowFinishrow(3);
    w.t.Run(1.2);
    EXPECT_FLOAT_EQ(w.t.Object(kRide).transform().localPosition.x, away);
    EXPECT_FALSE(w.Active("UI/Screen/Screen_08/Tutolialmaker"));
}

TEST(Stage6Mini1, TheTyreTurnsTheOtherWayAndTheSceneryComesBackFromTheLeft) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage6_Mini1");
    Stage6_Mini1& game = Game(w);
    game.TaiyaRotation();  // speed 6: the scenery runs 9 a frame
    eng::GameObject& bg = w.t.Object(std::string(kRide) + "/Roadside/bg");
    eng::GameObject& tire = w.t.Object(std::string(kRide) + "/Tire");
    w.t.Step();
    EXPECT_FLOAT_EQ(tire.transform().localRotation, -1 + 6);
    EXPECT_FLOAT_EQ(bg.transform().localPosition.x, -1 + 9);
    game.bgf = 700;
    w.t.Step();
    EXPECT_FLOAT_EQ(bg.transform().localPosition.x, -732);
    EXPECT_FLOAT_EQ(game.bgf, -732);
    game.bgf = 690;
    w.t.Step();
    EXPECT_FLOAT_EQ(bg.transform().localPosition.x, 699);
}

}  // namespace
}  // namespace soramine::stagetest
