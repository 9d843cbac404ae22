// Chapter 2 played on its own scene and sheet: the two halves of the photo in either order, the
// combining that only one selection allows, the lock that first only talks, and its end.
#include "stages/chapters/Stage2.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"

#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/ui/Image.h"
#include "stages/objects/parking/Key.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kFridgePhoto = "UI/Screen/Screen_01/冷蔵庫の写真";
constexpr const char* kWallPhoto = "UI/UpWindow/WallPhoto/玄関の写真";
constexpr const char* kLock = "UI/Screen/Screen_06/SC06_Key";
constexpr const char* kLockUp = "UI/UpWindow/Key_up";

Stage2& Script(StageWorld& w) {
    return w.t.Get<Stage2>("STAGE2");
}
ScreenController& Screen(StageWorld& w) {
    return w.t.Get<ScreenController>("UI/Screen");
}
ItemController& Items(StageWorld& w) {
    return w.t.Get<ItemController>("Controller/ItemController");
}

// From the scene's start to the free room at the bicycle parking (ノベル1 has moved him there).
void PlayOpening(StageWorld& w) {
    w.Start("Stage2");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(1.0);
    ASSERT_EQ(Screen(w).now_screen, 5);
}

void PickFridgePhoto(StageWorld& w) {
    w.world().SendMessage("STAGE2", "OnPointerDownFreezerPhotoEvent", &w.t.Object(kFridgePhoto));
    w.t.Step();
}
void PickWallPhoto(StageWorld& w) {
    w.world().SendMessage("STAGE2", "OnPointerDownWallPhotoEvent", &w.t.Object(kWallPhoto));
    w.t.Step();
}

TEST(Stage2, TheMorningTakesHimToTheBicycleAndGivesTheMenuBack) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage2");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    CloseChapterCard(w);
    // The row after the one naming Send_Jite moves him 0.2 s later, while the block still runs.
    ASSERT_TRUE(TapUntilShown(w, "階段を下りて"));
    EXPECT_FALSE(Script(w).isJitenMove);
    w.t.Run(1.0);
    EXPECT_EQ(Screen(w).now_screen, 5);
    EXPECT_TRUE(w.Active("UI/SerifLayer/SerifArea"));
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(0.5);
    EXPECT_TRUE(w.Active("UI/MoveArea/BottomBtn"));
    // The move during the first block hid the menu button; the block's end brings it back.
    EXPECT_TRUE(w.Active("UI/UIHeader/MenuBtn"));
}

TEST(Stage2, EitherOrderOfThePhotosShowsTheCombiningPanelAfterTheSecond) {
    for (bool fridgeFirst : {true, false}) {
        SCOPED_TRACE(fridgeFirst ? "fridge photo first" : "entrance photo first");
        StageWorld w{StageWorld::GameData{}};
        PlayOpening(w);
        fridgeFirst ? PickFridgePhoto(w) : PickWallPhoto(w);
        EXPECT_EQ(Script(w).isPhoto2_get, fridgeFirst);
        EXPECT_EQ(Script(w).isPhoto1_get, !fridgeFirst);
        ASSERT_TRUE(w.ReadToEnd());
        EXPECT_FALSE(w.Active("UI/TutoroalView"));

        fridgeFirst ? PickWallPhoto(w) : PickFridgePhoto(w);
        EXPECT_TRUE(w.Active("UI/TutoroalView"));
        EXPECT_FALSE(w.Active("UI/TutoroalView/TutoroalViewClose"));
        // The panel fades in at 0.05 a frame; only then do its words and button show.
        w.t.Step(25);
        EXPECT_TRUE(w.Active("UI/TutoroalView/TutoroalViewClose"));
        w.t.Tap("UI/TutoroalView/TutoroalViewClose/closebtn");
        w.t.Step();
        EXPECT_FALSE(w.Active("UI/TutoroalView"));
        EXPECT_EQ(w.world().FindPath("UI/Screen/Screen_03/SC03_Wall"), nullptr);
        EXPECT_EQ(w.world().FindPath("UI/UpWindow/WallPhoto"), nullptr);
    }
}

// Which photo is selected when which photo's close-up is tapped.
struct CombineCase {
    const char* name;
    const char* selected;  // bar icon, or "" for none
    const char* op;        // PhotoGousei1 (the entrance photo's close-up) or PhotoGousei2
    bool combines;
};

class Stage2Combine : public ::testing::TestWithParam<CombineCase> {};

TEST_P(Stage2Combine, OnlyThePhotoThatIsNotTheOpenOneJoinsIt) {
    const CombineCase& c = GetParam();
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    PickFridgePhoto(w);
    ASSERT_TRUE(w.ReadToEnd());
    PickWallPhoto(w);
    w.t.Step(25);
    w.t.Tap("UI/TutoroalView/TutoroalViewClose/closebtn");
    ASSERT_TRUE(w.ReadToEnd());
    if (*c.selected) Items(w).ItemFocusObj = &w.t.Object(std::string("UI/Itembox/") + c.selected);

    w.world().SendMessage("STAGE2", c.op);
    w.t.Run(0.2);
    EXPECT_EQ(w.world().FindPath("UI/Itembox/box0/合成写真") != nullptr, c.combines);
    EXPECT_EQ(w.world().FindPath("UI/Itembox/box0/冷蔵庫の写真") == nullptr, c.combines);
    EXPECT_EQ(w.world().FindPath("UI/Itembox/box1/玄関の写真") == nullptr, c.combines);
    EXPECT_EQ(w.Active("UI/SerifLayer/SerifArea"), c.combines);
    if (!c.combines) return;
    EXPECT_EQ(Items(w).ItemFocusObj.get(), nullptr);
    EXPECT_TRUE(w.Active("UI/UpWindow/合成写真_item"));
    EXPECT_NE(w.SerifText().find("二枚の切り口"), std::string::npos);
    // Its Send_Jite takes him back to the bicycle once the next row shows.
    Screen(w).ScreenMoveNoFade(0);
    ASSERT_TRUE(TapUntilShown(w, "どうして"));
    w.t.Run(1.0);
    EXPECT_EQ(Screen(w).now_screen, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, Stage2Combine,
    ::testing::Values(CombineCase{"NothingSelected", "", "PhotoGousei1", false},
                      CombineCase{"EntranceOnItsOwnCloseUp", "box1/玄関の写真", "PhotoGousei1", false},
                      CombineCase{"FridgeOnTheEntrancePhoto", "box0/冷蔵庫の写真", "PhotoGousei1", true},
                      CombineCase{"EntranceOnTheFridgePhoto", "box1/玄関の写真", "PhotoGousei2", true},
                      CombineCase{"FridgeOnItsOwnCloseUp", "box0/冷蔵庫の写真", "PhotoGousei2", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Stage2, TheLockFirstOnlyTalksAndSendsHimBackUpThenItsDrumsTurn) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    w.t.Tap(kLock);
    w.t.Step();
    EXPECT_TRUE(w.Active(kLockUp));
    EXPECT_FALSE(w.Active("UI/UpWindow/closebtn"));
    EXPECT_FALSE(Script(w).isFirsttap);
    EXPECT_NE(w.SerifText().find("ダイヤル錠"), std::string::npos);
    EXPECT_FALSE(w.t.Get<eng::Image>("UI/UpWindow/Key_up/wheel1").raycastTarget());
    ASSERT_TRUE(w.ReadToEnd());
    // Room_move: the close-up shuts, the living room, the move buttons back.
    w.t.Run(1.0);
    EXPECT_FALSE(w.Active("UI/UpWindow"));
    EXPECT_EQ(Screen(w).now_screen, 0);
    EXPECT_TRUE(w.Active("UI/MoveArea/RightBtn"));

    Screen(w).ScreenMoveNoFade(5);
    w.t.Run(0.3);
    w.t.Tap(kLock);
    w.t.Step();
    EXPECT_TRUE(w.Active(kLockUp));
    EXPECT_FALSE(w.Active("UI/SerifLayer/SerifArea"));
    for (int wheel = 1; wheel <= 4; ++wheel)
        EXPECT_TRUE(w.t.Get<eng::Image>("UI/UpWindow/Key_up/wheel" + std::to_string(wheel)).raycastTarget());
}

TEST(Stage2, TheOpenedLockFreezesTheRoomAndItsClearRowGoesToTheMessages) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    w.t.Tap(kLock);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(1.0);
    Screen(w).ScreenMoveNoFade(5);
    w.t.Run(0.3);
    w.t.Tap(kLock);
    w.t.Run(0.3);
    Key& lock = w.t.Get<Key>(kLockUp);
    const int turns[] = {3, 5, 7, 8};
    for (int wheel = 0; wheel < 4; ++wheel) {
        for (int i = 0; i < turns[wheel]; ++i) {
            w.t.Tap("UI/UpWindow/Key_up/wheel" + std::to_string(wheel + 1));
            w.t.Run(0.25);
        }
    }
    EXPECT_EQ(lock.Locknums, (std::vector<int>{3, 5, 7, 8}));
    w.t.Run(1.1);
    EXPECT_NE(w.SerifText().find("カチリ"), std::string::npos);
    EXPECT_FALSE(w.Active(kLock));
    EXPECT_FALSE(w.Active("UI/MoveArea/BottomBtn"));
    for (int i = 0; i < 40 && !w.t.WasSent("STAGE2", "EscapeClearEvent"); ++i) {
        w.t.Tap(w.serifArea());
        w.t.Run(0.3);
    }
    ASSERT_TRUE(w.t.WasSent("STAGE2", "EscapeClearEvent"));
    EXPECT_EQ(w.StageClearFlag(2), 9);  // the messages clear the chapter
    w.t.Run(2.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage2_Mini1");
}

// The fridge photo is tapped on the view before the kitchen's close-up was ever opened: the
// kitchen has not been set up, yet it knows the stage and forwards the photo.
TEST(Stage2, TheFridgePhotoIsForwardedBeforeTheKitchenWasEverOpened) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    Screen(w).ScreenMoveNoFade(0);
    w.t.Run(0.3);
    w.t.Tap(kFridgePhoto);
    w.t.Step();
    EXPECT_TRUE(w.Active("UI/Itembox/box0/冷蔵庫の写真"));
    EXPECT_EQ(w.world().FindPath(kFridgePhoto), nullptr);
    EXPECT_NE(w.SerifText().find("冷蔵庫に貼ってあった写真"), std::string::npos);
}

}  // namespace
}  // namespace soramine::stagetest
