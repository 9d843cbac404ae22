// Chapter 19's room played on its own scene and sheet: it opens at home in the living room and
// stays there (no row names "LocationMove"; when one does, he goes to her room), the chest's dial
// opens its left side, and a chest shut while the dial's second runs still opens on the box.
#include "stages/chapters/Stage19.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ScreenController.h"
#include "engine/scene/World.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kChest = "UI/UpWindow/Chest_up";

void PlayOpening(StageWorld& w) {
    w.Start("Stage19");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
}

void OpenTheDial(StageWorld& w) {
    w.t.Tap("UI/MoveArea/RightBtn");
    w.t.Run(1.5);
    w.t.Tap("UI/Screen/Screen_02/Chest");
    w.t.Run(0.5);
    ASSERT_TRUE(w.Active(kChest));
    w.t.Tap(std::string(kChest) + "/left");
    w.t.Run(0.5);
    ASSERT_TRUE(w.Active(std::string(kChest) + "/ChestKey"));
}

void Dial(StageWorld& w, std::initializer_list<int> turns) {
    int wheel = 1;
    for (int n : turns) {
        for (int i = 0; i < n; ++i) {
            w.t.Tap(std::string(kChest) + "/ChestKey/wheel" + std::to_string(wheel));
            w.t.Run(0.25);
        }
        ++wheel;
    }
}

TEST(Stage19, OpensAtHomeAndStaysThereUnlessARowNamesTheMove) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage19");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    CloseChapterCard(w);
    ASSERT_TRUE(TapUntilShown(w, "カレンダーの約束の日"));
    ASSERT_TRUE(w.ReadToEnd());
    auto& screen = w.t.Get<ScreenController>("UI/Screen");
    EXPECT_EQ(screen.now_screen, 0);

    // A row naming the move takes him to her room a moment later, through the fade.
    w.world().SendMessage("STAGE19", "LocationMove");
    w.t.Run(0.05);
    EXPECT_EQ(screen.now_screen, 0);
    w.t.Run(2.0);
    EXPECT_EQ(screen.now_screen, 6);
}

// The dial's success comes a second after the last turn even with the chest shut; the chest then
// opens on its left side from the door, and the box there ends the room.
TEST(Stage19, AChestShutWhileTheDialsSecondRunsStillOpensOnTheBox) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    OpenTheDial(w);
    w.ClearSounds();
    Dial(w, {11, 8, 10, 4});
    EXPECT_EQ(w.Played("stage6_daiyaru"), 33);
    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.3);
    EXPECT_FALSE(w.Active("UI/UpWindow"));
    w.t.Run(1.0);
    EXPECT_NE(w.SerifText().find("チェストの扉が開いた"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());

    w.t.Tap("UI/Screen/Screen_02/Chest");
    w.t.Run(0.5);
    EXPECT_FALSE(w.Active(std::string(kChest) + "/ChestOpen"));
    w.ClearSounds();
    w.t.Tap(std::string(kChest) + "/left");
    w.t.Run(0.5);
    EXPECT_TRUE(w.Active(std::string(kChest) + "/ChestOpen"));
    EXPECT_FALSE(w.Active(std::string(kChest) + "/ChestKey"));

    w.t.Tap(std::string(kChest) + "/ChestOpen/danboru");
    w.t.Run(0.5);
    EXPECT_EQ(w.Played("decision28"), 1);
    EXPECT_TRUE(w.Active("UI/UpWindow/Danboru_up"));
    EXPECT_FALSE(w.Active(kChest));
    EXPECT_NE(w.SerifText().find("段ボール箱を引き出して"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage19_Mini1");
}

// Turning away from the code within the second does not hold the chest shut: the success still
// comes, once, a second after the last turn.
TEST(Stage19, ATurnAwayWithinTheSecondStillOpensTheChestOnce) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    OpenTheDial(w);
    Dial(w, {11, 8, 10, 4});
    Dial(w, {1});
    w.t.Run(0.7);
    EXPECT_FALSE(w.Active(std::string(kChest) + "/ChestOpen"));
    w.t.Run(0.5);
    EXPECT_TRUE(w.Active(std::string(kChest) + "/ChestOpen"));
    EXPECT_NE(w.SerifText().find("チェストの扉が開いた"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(2.0);
    EXPECT_FALSE(w.Active(w.serifArea()));
}

}  // namespace
}  // namespace soramine::stagetest
