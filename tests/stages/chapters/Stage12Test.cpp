// Chapter 12's room played on its own scene and sheet: it opens in her hospital room, the
// bottom drawer's lock opens the drawer with the magazine, the opened chest in the room brings the
// drawer back if it was shut without the magazine, and taking the magazine ends the room.
#include "stages/chapters/Stage12.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ScreenController.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kRoom = "UI/Screen/Screen_07";
constexpr const char* kChest = "UI/UpWindow/Chest07_up";
constexpr const char* kLock = "UI/UpWindow/Chest07Bottom";
constexpr const char* kDrawer = "UI/UpWindow/Chest";

void PlayOpening(StageWorld& w) {
    w.Start("Stage12");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
}

// From the room: the chest's close-up, then the bottom drawer's lock.
void OpenTheLock(StageWorld& w) {
    w.t.Tap(std::string(kRoom) + "/Chest07");
    w.t.Run(0.5);
    ASSERT_TRUE(w.Active(kChest));
    w.t.Tap(std::string(kChest) + "/Bottom");
    w.t.Run(0.5);
    ASSERT_TRUE(w.Active(kLock));
    EXPECT_NE(w.SerifText().find("数字を5つ"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
}

void Dial(StageWorld& w, std::initializer_list<int> code) {
    int wheel = 1;
    for (int turns : code) {
        for (int i = 0; i < turns; ++i) {
            w.t.Tap(std::string(kLock) + "/wheel" + std::to_string(wheel));
            w.t.Run(0.25);
        }
        ++wheel;
    }
}

TEST(Stage12, OpensInHerRoomWithTheChestShut) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage12");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    w.t.Run(0.2);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 6);
    EXPECT_FALSE(w.Active(std::string(kRoom) + "/ChestMask"));
    CloseChapterCard(w);
    ASSERT_TRUE(TapUntilShown(w, "上の引き出しに聞いて"));
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(w.Active("UI/Blocker"));
}

// The top drawer's things are not needed yet: each answers with its remark and stays where it is;
// her note opens its close-up.
TEST(Stage12, TheTopDrawerHoldsThingsForLaterAndHerNote) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    w.t.Tap(std::string(kRoom) + "/Chest07");
    w.t.Run(0.5);
    w.ClearSounds();
    w.t.Tap(std::string(kChest) + "/Chest07_Close");
    w.t.Run(0.5);
    EXPECT_EQ(w.Played("ChestOpen"), 1);
    const std::string drawer = std::string(kChest) + "/Chest07_TOP_Open/";
    ASSERT_TRUE(w.Active(drawer + "camera"));
    for (auto [thing, remark] :
         {std::pair{"camera", "カメラだ。"}, {"battery", "バッテリーだ。"}, {"denchi", "電池だ。"}}) {
        SCOPED_TRACE(thing);
        w.t.Tap(drawer + thing);
        w.t.Run(0.5);
        EXPECT_NE(w.SerifText().find(remark), std::string::npos);
        ASSERT_TRUE(w.ReadToEnd());
        EXPECT_TRUE(w.Active(drawer + thing));
    }
    EXPECT_FALSE(w.Active("UI/Itembox/box0/camera"));
    w.t.Tap(drawer + "memo");
    w.t.Run(0.5);
    EXPECT_TRUE(w.Active("UI/UpWindow/Memo_up"));
}

TEST(Stage12, TheRightCodeOpensTheDrawerAndTheOpenChestBringsItBack) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    OpenTheLock(w);
    w.ClearSounds();
    Dial(w, {9, 4, 6, 8, 8});
    w.t.Run(1.2);
    EXPECT_EQ(w.Played("woodlock"), 1);
    EXPECT_FALSE(w.Active(kLock));
    EXPECT_TRUE(w.Active(kDrawer));
    EXPECT_TRUE(w.Active(std::string(kRoom) + "/ChestMask"));
    EXPECT_NE(w.SerifText().find("カチリ"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());

    // Shut without the magazine: the room is free, the lock cannot come back, the opened chest
    // shows the drawer again with the magazine still in it.
    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.5);
    EXPECT_FALSE(w.Active("UI/UpWindow"));
    w.t.Tap(std::string(kRoom) + "/ChestMask");
    w.t.Run(0.5);
    EXPECT_TRUE(w.Active(kDrawer));
    EXPECT_TRUE(w.Active(std::string(kDrawer) + "/zasshi"));
    EXPECT_FALSE(w.Active(kLock));
    EXPECT_EQ(w.world().activeSceneName(), "Stage12");
}

TEST(Stage12, TakingTheMagazineFreezesTheRoomAndHandsOverToTheSushi) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    OpenTheLock(w);
    Dial(w, {9, 4, 6, 8, 8});
    w.t.Run(1.2);
    ASSERT_TRUE(w.ReadToEnd());
    w.ClearSounds();
    w.t.Tap(std::string(kDrawer) + "/zasshi");
    w.t.Run(0.3);
    EXPECT_EQ(w.Played("decision28"), 1);
    EXPECT_FALSE(w.Active("UI/UpWindow"));
    EXPECT_TRUE(w.Active("UI/Blocker"));
    EXPECT_NE(w.SerifText().find("ファッション雑誌"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage12_Mini1");
}

}  // namespace
}  // namespace soramine::stagetest
