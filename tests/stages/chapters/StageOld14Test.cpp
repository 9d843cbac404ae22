// The other version of chapter 14, played on its own scene with chapter 14's sheet: the cardboard
// box of season photos, the four hollows that judge their order, the photos given back after a
// wrong order, the end that closes the window and leaves for the pump game, and the mini-game
// script that came with it.
#include "stages/chapters/Stage_old14.h"

#include <string>

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/ui/Image.h"
#include "minigames/tap/Stage_old14_Mini1.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {

namespace {

constexpr const char* kSlots = "UI/UpWindow/ChestHead_up";
const char* const kItems[] = {"UI/Itembox/box1/spring_photo", "UI/Itembox/box2/summer_photo",
                              "UI/Itembox/box3/autumn_photo", "UI/Itembox/box4/winter_photo"};

Stage_old14& Script(StageWorld& w) {
    return w.t.Get<Stage_old14>("STAGE14");
}

// The card, ノベル1, then the box on the floor of her room opened and its line read.
void OpenTheBox(StageWorld& w) {
    w.Start("Stage_old14");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(1.5);
    w.t.Tap("UI/Screen/Screen_07/Danboru");
    w.t.Run(0.3);
    ASSERT_NE(w.SerifText().find("季節ごとの写真"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
}

void Place(StageWorld& w, int item, int slot) {
    w.t.Tap(kItems[item]);
    w.t.Run(0.3);
    w.t.Tap(std::string(kSlots) + "/slot" + std::to_string(slot));
    w.t.Run(0.3);
}

void OpenTheHollows(StageWorld& w) {
    w.t.Tap("UI/UpWindow/Photos_up/ChestHead_item");
    w.t.Run(0.3);
    ASSERT_TRUE(w.Active(kSlots));
}

TEST(StageOld14, ThePhotosStayInTheBoxUntilItIsOpenedAndItsEndLeavesThePhotosUp) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage_old14");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    // The hollows are emptied as the scene starts; that gives no photo out of the closed box.
    for (const char* item : kItems)
        EXPECT_FALSE(w.Active(item)) << item;
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(1.5);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, Stage_old14::kHospitalRoom);
    w.t.Tap("UI/Screen/Screen_07/Danboru");
    w.t.Run(0.3);
    EXPECT_EQ(w.world().FindPath("UI/Screen/Screen_07/Danboru"), nullptr);
    EXPECT_EQ(w.world().FindPath("UI/Itembox/box0/danboru"), nullptr);
    EXPECT_EQ(w.Played("decision28"), 1);
    for (const char* item : kItems)
        EXPECT_TRUE(w.Active(item)) << item;
    EXPECT_TRUE(w.Active("UI/UpWindow/Photos_up/ChestHead_item"));
    EXPECT_TRUE(w.Active("UI/UpWindow/closebtn"));
    EXPECT_TRUE(w.t.Get<ItemController>("Controller/ItemController").isItemWindowEnable);
    // SendOpen at the block's end: the cardboard item has left the bar, so nothing is tapped and
    // the photos stay up.
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_TRUE(w.Active("UI/UpWindow/Photos_up"));
    EXPECT_TRUE(w.t.Logged("the cardboard box has left the bar"));
    EXPECT_FALSE(Script(w).isOpen);
}

TEST(StageOld14, AWrongOrderGivesEveryPhotoBackAndTheRightOneLeavesForThePumpGame) {
    StageWorld w{StageWorld::GameData{}};
    OpenTheBox(w);
    OpenTheHollows(w);
    // Spring first is wrong: each photo leaves the bar as it goes in, and the fourth judges.
    for (int i = 0; i < 4; ++i) {
        Place(w, i, i + 1);
        EXPECT_FALSE(w.Active(kItems[i])) << kItems[i];
    }
    EXPECT_NE(w.SerifText().find("順番がちがう"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    for (const char* item : kItems)
        EXPECT_TRUE(w.Active(item)) << item;
    EXPECT_FLOAT_EQ(w.t.Get<eng::Image>(std::string(kSlots) + "/slot1").color().a, 0.0f);

    // Autumn, spring, summer, winter.
    Place(w, 2, 1);
    Place(w, 0, 2);
    Place(w, 1, 3);
    Place(w, 3, 4);
    EXPECT_NE(w.SerifText().find("秋から冬へ"), std::string::npos);
    EXPECT_FALSE(w.t.Get<eng::Image>("UI/UpWindow/Photos_up/ChestHead_item").raycastTarget());
    ASSERT_TRUE(TapUntilShown(w, "ふたりの一年"));
    EXPECT_FALSE(w.Active("UI/UpWindow")) << "SendClose shut the window at the next row";
    EXPECT_TRUE(w.Active(w.serifArea()));
    EXPECT_NE(w.SerifText().find("ふたりの一年"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage14_Mini1");
}

TEST(StageOld14, TheDoorsSayThereIsNowhereToGo) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage_old14");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(1.5);
    w.t.Tap("UI/Screen/Screen_07/Door");
    w.t.Run(0.3);
    EXPECT_NE(w.SerifText().find("部屋を出る用事はない"), std::string::npos);
}

TEST(StageOld14Mini1, StartsItsMusicAndLeavesTheAfterStorysEndToTheAfterStory) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage14_Mini1");
    w.ClearSounds();
    auto* game = w.t.Object("STAGE14_MINI1").AddComponent<Stage_old14_Mini1>();
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    game->AfterClearEvent();
    game->SerifShowFinishrow(3);
    w.t.Run(3.0);
    EXPECT_TRUE(w.t.Logged("AfterClearEvent"));
    EXPECT_EQ(w.world().activeSceneName(), "Stage14_Mini1");
}

}  // namespace
}  // namespace soramine::stagetest
