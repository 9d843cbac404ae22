// Chapter 7's room played on its own scene and sheet: it opens at the front door, the move
// buttons wait for the first block, the store's dial opens the door and shows the throw control,
// and throwing away without the bag is refused until the bag is brought.
#include "stages/chapters/Stage7.h"

#include <gtest/gtest.h>

#include "core/ScreenController.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kHall = "UI/Screen/Screen_05";
constexpr const char* kThrow = "UI/Screen/Screen_05/BtnBottom";

ScreenController& Screen(StageWorld& w) {
    return w.t.Get<ScreenController>("UI/Screen");
}

void PlayOpening(StageWorld& w) {
    w.Start("Stage7");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
}

// Goes down to the hall and sets the dial to 1-3-10-11; the store opens a second later.
void OpenTheStore(StageWorld& w) {
    Screen(w).ScreenMoveNoFade(4);
    w.t.Run(0.5);
    w.t.Tap(std::string(kHall) + "/Dustbox");
    w.t.Run(0.5);
    ASSERT_TRUE(w.Active("UI/UpWindow/Dustbox_up"));
    for (auto [wheel, turns] : {std::pair{1, 1}, {2, 3}, {3, 10}, {4, 11}}) {
        for (int i = 0; i < turns; ++i) {
            w.t.Tap("UI/UpWindow/Dustbox_up/wheel" + std::to_string(wheel));
            w.t.Run(0.25);
        }
    }
    w.t.Run(1.2);
}

TEST(Stage7, OpensAtTheFrontDoorAndTheMoveButtonsWaitForTheFirstBlock) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage7");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    w.t.Run(0.2);
    EXPECT_EQ(Screen(w).now_screen, 2);
    EXPECT_FALSE(w.Active("UI/MoveArea"));
    CloseChapterCard(w);
    ASSERT_TRUE(TapUntilShown(w, "まずは、ゴミ袋を探そう。"));
    EXPECT_FALSE(w.Active("UI/MoveArea"));
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_TRUE(w.Active("UI/MoveArea"));
}

TEST(Stage7, TheOpenStoreShowsTheThrowControlAndRefusesToThrowNothing) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    OpenTheStore(w);
    Stage7& s = w.t.Get<Stage7>("STAGE7");
    EXPECT_FALSE(w.Active("UI/UpWindow"));
    EXPECT_TRUE(w.Active(std::string(kHall) + "/DoorOpenObj"));
    EXPECT_NE(w.SerifText().find("カチリ"), std::string::npos);
    EXPECT_FALSE(w.Active(kThrow));
    ASSERT_TRUE(w.ReadToEnd());
    // Both flags of the block's end act at once.
    EXPECT_TRUE(w.Active(kThrow));
    EXPECT_TRUE(w.Active("UI/MoveArea"));
    EXPECT_FALSE(s.isSendLockClose);
    EXPECT_FALSE(s.isShowMove);

    // Nothing selected: a remark, the control away until the remark ends.
    w.t.Tap(kThrow);
    w.t.Run(0.3);
    EXPECT_FALSE(w.Active(kThrow));
    EXPECT_NE(w.SerifText().find("捨てるゴミを持ってこないと"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_TRUE(w.Active(kThrow));
    EXPECT_EQ(w.world().activeSceneName(), "Stage7");
    EXPECT_FALSE(w.Active("UI/Blocker"));

    // The store stays open: a tap on it no longer opens the dial.
    w.t.Tap(std::string(kHall) + "/DoorOpenObj");
    w.t.Run(0.3);
    EXPECT_FALSE(w.Active("UI/UpWindow/Dustbox_up"));
}

TEST(Stage7, TheBagIsPickedUpWithoutAWordAndThrownAwayEndsTheRoom) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    Screen(w).ScreenMoveNoFade(0);
    w.t.Run(0.5);
    w.t.Tap("UI/Screen/Screen_01/gomi");
    w.t.Run(0.5);
    EXPECT_TRUE(w.Active("UI/Itembox/box0/gomi"));
    EXPECT_EQ(w.t->FindPath("UI/Screen/Screen_01/gomi"), nullptr);
    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.5);
    OpenTheStore(w);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Tap("UI/Itembox/box0/gomi");
    w.t.Run(0.3);
    w.ClearSounds();
    w.t.Tap(kThrow);
    w.t.Run(0.3);
    EXPECT_EQ(w.Played("keyboard1"), 1);
    EXPECT_TRUE(w.Active("UI/Blocker"));
    EXPECT_NE(w.SerifText().find("奥の箱"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage7_Mini1");
}

}  // namespace
}  // namespace soramine::stagetest
