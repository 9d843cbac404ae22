// Chapter 10's room played on its own scene and sheet: it opens at the front door, the story moves
// him to her room, the laptop fades in with its password boxes, and her room number unlocks it.
// The boxes freeze once it reads 1051, so nothing can undo the code before the login.
#include "stages/chapters/Stage10.h"

#include <gtest/gtest.h>

#include "core/ScreenController.h"
#include "engine/ui/Image.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kPc = "UI/Screen/Screen_07/Pc";

ScreenController& Screen(StageWorld& w) {
    return w.t.Get<ScreenController>("UI/Screen");
}
Stage10& Script(StageWorld& w) {
    return w.t.Get<Stage10>("STAGE10");
}
std::string Box(int n) {
    return std::string(kPc) + "/pass" + std::to_string(n);
}
std::string Digit(StageWorld& w, int n) {
    return w.t.Get<eng::Image>(Box(n)).sprite();
}

// The opening read to its end, the laptop's boxes shown.
void OpenTheLaptop(StageWorld& w) {
    w.Start("Stage10");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
    ASSERT_TRUE(RunUntilActive(w, Box(4), 3));
}

void TurnBox(StageWorld& w, int n, int times) {
    for (int i = 0; i < times; ++i) {
        w.t.Tap(Box(n));
        w.t.Run(0.25);
    }
}

TEST(Stage10, TheStoryTakesHimFromTheFrontDoorToHerRoomAndOpensTheLaptop) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage10");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub"), 1);
    w.t.Run(0.2);
    EXPECT_EQ(Screen(w).now_screen, 2);
    CloseChapterCard(w);
    ASSERT_TRUE(TapUntilShown(w, "エレベーターで10階へ"));
    EXPECT_EQ(Screen(w).now_screen, 2);
    // The row after SendMove is shown in her room.
    ASSERT_TRUE(TapUntilShown(w, "ノックをすると"));
    w.t.Run(1.5);
    EXPECT_EQ(Screen(w).now_screen, 6);
    EXPECT_FALSE(w.Active("UI/MoveArea/LeftBtn"));
    EXPECT_FALSE(w.Active("UI/MoveArea/RightBtn"));
    EXPECT_FALSE(w.Active("UI/Screen/Screen_07/WhiteScreen"));

    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(Script(w).isPc);
    EXPECT_TRUE(w.Active("UI/Screen/Screen_07/WhiteScreen"));
    w.t.Run(0.3);
    ASSERT_TRUE(w.Active(kPc));
    EXPECT_FALSE(w.Active(Box(1)));
    w.t.Run(1.0);
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(w.Active(Box(n))) << n;
    EXPECT_TRUE(w.Active(std::string(kPc) + "/passhint"));
    EXPECT_GT(w.t.Get<eng::Image>(kPc).color().a, 0.9f);
    EXPECT_FALSE(w.Active("UI/MoveArea/LeftBtn"));
}

TEST(Stage10, ABoxTurnsFromNineBackToZeroAndAWrongCodeOnlyBeeps) {
    StageWorld w{StageWorld::GameData{}};
    OpenTheLaptop(w);
    w.ClearSounds();
    TurnBox(w, 1, 9);
    EXPECT_EQ(Digit(w, 1), "digits/9");
    TurnBox(w, 1, 1);
    EXPECT_EQ(Digit(w, 1), "digits/0");
    EXPECT_EQ(w.Played("denshi_btn"), 10);
    w.t.Run(2.0);
    EXPECT_EQ(w.Played("st10_login"), 0);
    EXPECT_FALSE(w.Active("UI/Screen/Screen_07/DumyLock"));
    EXPECT_FALSE(Script(w).isadtime);
}

TEST(Stage10, HerRoomNumberFreezesTheBoxesAndLogsInASecondLater) {
    StageWorld w{StageWorld::GameData{}};
    OpenTheLaptop(w);
    TurnBox(w, 1, 1);
    TurnBox(w, 3, 5);
    TurnBox(w, 4, 1);
    ASSERT_TRUE(Script(w).isadtime);
    w.ClearSounds();
    // Tapped again before the login: nothing turns, nothing sounds.
    TurnBox(w, 4, 1);
    Script(w).LockNo1_2();
    EXPECT_EQ(Digit(w, 4), "digits/1");
    EXPECT_EQ(Digit(w, 2), "digits/0");
    EXPECT_EQ(w.Played("denshi_btn"), 0);
    w.t.Run(1.0);
    EXPECT_EQ(w.Played("st10_login"), 1);
    EXPECT_TRUE(w.Active("UI/Screen/Screen_07/DumyLock"));
    EXPECT_NE(w.SerifText().find("1051"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage10_Mini1");
}

}  // namespace
}  // namespace soramine::stagetest
