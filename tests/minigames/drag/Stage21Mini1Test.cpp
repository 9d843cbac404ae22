// Chapter 21's courtyard: the hand marker shows from the start (no block plays here), the wheel
// rolls at one even pace from the first push, the garden strip comes round again from the right,
// and her hair starts to move with the first push, one picture every 0.15 s, round and round.
#include "minigames/drag/Stage21_Mini1.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kField = "UI/Screen/Screen_08";

Stage21_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage21_Mini1>("STAGE21_MINI1");
}

std::string HairSprite(StageWorld& w) {
    return w.t.Get<eng::Image>(std::string(kField) + "/Hair").sprite();
}

TEST(Stage21Mini1, TheMarkerShowsFromTheStartUnderTheEscortMusic) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage21_Mini1");
    w.t.Step(2);
    EXPECT_EQ(w.Played("escort_mini"), 1);
    EXPECT_TRUE(w.Active(std::string(kField) + "/Tutolialmaker"));
    EXPECT_FALSE(Game(w).isRotationAnimation);
}

TEST(Stage21Mini1, TheWheelRollsEvenlyAndTheGardenComesRoundFromTheRight) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage21_Mini1");
    w.t.Step(2);
    Stage21_Mini1& game = Game(w);
    eng::GameObject& tire = w.t.Object(std::string(kField) + "/Tire");
    eng::GameObject& bg = w.t.Object(std::string(kField) + "/Garden/bg");
    for (int push = 0; push < 20; ++push)
        game.ProgressBarMake();
    EXPECT_FLOAT_EQ(game.speed, 4) << "no speeding up, however many pushes";
    w.t.Step();
    const float angle = tire.transform().localRotation;
    const float x = bg.transform().localPosition.x;
    w.t.Step();
    EXPECT_FLOAT_EQ(tire.transform().localRotation, angle - 4);
    EXPECT_FLOAT_EQ(bg.transform().localPosition.x, x - 5);
    game.bgf = -1555;
    w.t.Step();
    EXPECT_FLOAT_EQ(bg.transform().localPosition.x, -1560);
    w.t.Step();
    EXPECT_FLOAT_EQ(bg.transform().localPosition.x, 752);
    EXPECT_FLOAT_EQ(game.bgf, 752);
}

TEST(Stage21Mini1, HerHairMovesFromTheFirstPushOnePictureEveryFifteenHundredths) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage21_Mini1");
    w.t.Step(2);
    const std::string still = HairSprite(w);
    w.t.Run(1.0);
    EXPECT_EQ(HairSprite(w), still) << "still until the chair moves";

    Stage21_Mini1& game = Game(w);
    game.ProgressBarMake();
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        w.t.Run(0.15);
        seen.push_back(HairSprite(w));
        if (i == 1) game.ProgressBarMake();  // a later push starts no second cycle
    }
    const std::vector<std::string> pictures = game.hairsprites;
    ASSERT_EQ(pictures.size(), 4u);
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], pictures[i % 4]) << i;
}

}  // namespace
}  // namespace soramine::stagetest
