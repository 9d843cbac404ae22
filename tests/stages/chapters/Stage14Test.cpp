// Chapter 14's room played on its own scene and sheet: the alarm that rings before the first
// line, the flat tyre that answers only once the story has looked at it (and every time after),
// and the box that takes no more clicks once it is open.
#include "stages/chapters/Stage14.h"

#include <string>

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/ui/Image.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {

namespace {

constexpr const char* kTyre = "UI/UpWindow/Up_bike/taiya";
constexpr const char* kBoxUp = "UI/UpWindow/Box";

ScreenController& Screen(StageWorld& w) {
    return w.t.Get<ScreenController>("UI/Screen");
}
Stage14& Script(StageWorld& w) {
    return w.t.Get<Stage14>("STAGE14");
}
bool TakesTaps(StageWorld& w, const std::string& path) {
    return w.t.Get<eng::Image>(path).raycastTarget();
}

// The card, then ノベル1 read to its end: he is at the bicycle.
void DownToTheBicycle(StageWorld& w) {
    w.Start("Stage14");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(1.0);
    ASSERT_EQ(Screen(w).now_screen, Stage14::kParking);
}

void OpenTheTyre(StageWorld& w) {
    w.t.Tap("UI/Screen/Screen_06/SC06_Taiya");
    w.t.Run(0.5);
    ASSERT_TRUE(w.Active("UI/UpWindow/Up_bike"));
}

TEST(Stage14, TheAlarmRingsQuietlyThreeSecondsInAndTheNextLineTurnsTheRoomUpAgain) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage14");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    w.t.Run(2.8);
    EXPECT_EQ(w.Played("st5_alerm"), 0);
    w.t.Run(0.3);
    EXPECT_EQ(w.Played("st5_alerm"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeSE.vol, 0.2f);
    // The card is still up; its closing starts ノベル1, whose first row names the alarm.
    w.t.Tap("UI/ChapterWindow/bg");
    w.t.Run(1.0);
    EXPECT_NE(w.SerifText().find("アラーム"), std::string::npos);
    EXPECT_FLOAT_EQ(w.sound().volumeSE.vol, 0.2f);
    ASSERT_TRUE(TapUntilShown(w, "手さぐり"));
    EXPECT_FLOAT_EQ(w.sound().volumeSE.vol, 1.0f);
    EXPECT_EQ(Screen(w).now_screen, 0);
}

TEST(Stage14, TheMoveToTheBicycleComesWithItsRowWhileTheBlockGoesOn) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage14");
    CloseChapterCard(w);
    ASSERT_TRUE(TapUntilShown(w, "丘の上の病院"));
    EXPECT_EQ(Screen(w).now_screen, 0);
    ASSERT_TRUE(TapUntilShown(w, "階段を下りた"));
    w.t.Run(1.0);
    EXPECT_EQ(Screen(w).now_screen, Stage14::kParking);
    EXPECT_TRUE(w.Active(w.serifArea()));
    EXPECT_FALSE(TakesTaps(w, kTyre)) << "the tyre waits for the block's end";
}

TEST(Stage14, TheTyreAnswersOnlyOnceTheStoryHasSeenItAndEveryTimeAfter) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage14");
    w.t.Step();
    EXPECT_FALSE(TakesTaps(w, kTyre)) << "before ノベル1 has ended";
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_TRUE(TakesTaps(w, kTyre));
    w.t.Run(1.0);
    for (int look = 0; look < 2; ++look) {
        SCOPED_TRACE(look);
        OpenTheTyre(w);
        w.t.Tap(kTyre);
        w.t.Run(0.3);
        EXPECT_NE(w.SerifText().find("空気が抜けている"), std::string::npos);
        // While its line shows, the tyre takes no second tap.
        EXPECT_FALSE(TakesTaps(w, kTyre));
        ASSERT_TRUE(w.ReadToEnd());
        EXPECT_TRUE(TakesTaps(w, kTyre)) << "the block's end opens it again";
        EXPECT_TRUE(Script(w).isSendTaiyaoff);
        w.t.Tap("UI/UpWindow/closebtn");
        w.t.Run(0.5);
    }
}

TEST(Stage14, TheOpenBoxTakesNoMoreClicks) {
    StageWorld w{StageWorld::GameData{}};
    DownToTheBicycle(w);
    w.t.Tap("UI/Screen/Screen_06/Box");
    w.t.Run(0.5);
    ASSERT_TRUE(w.Active(kBoxUp));
    Script(w).OnBoxClearEvent();
    w.t.Run(0.3);
    EXPECT_NE(w.SerifText().find("整備ボックスのふたが開いた"), std::string::npos);
    EXPECT_TRUE(w.Active(std::string(kBoxUp) + "/open"));
    EXPECT_FALSE(w.Active(std::string(kBoxUp) + "/boxnum"));
    // Shut, and the box in the view opens nothing any more.
    Script(w).itemcontroller->UpWindowClose();
    w.t.Run(0.5);
    ASSERT_FALSE(w.Active(kBoxUp));
    w.t.Tap("UI/Screen/Screen_06/Box");
    w.t.Run(0.5);
    EXPECT_FALSE(w.Active(kBoxUp));
}

}  // namespace
}  // namespace soramine::stagetest
