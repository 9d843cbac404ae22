// Chapter 5's room played on its own scene and sheet: the alarm rings quietly 3 s in, she fades
// into the blanket at the line after it, the remote's back refuses anything but the battery, and
// the battery switches the heating on a second later and hands over to the word game.
#include "stages/chapters/Stage5.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/ui/Button.h"
#include "tests/stages/chapters/ChapterPlay.h"
#include "ui/myFadeSprite.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kRoom = "UI/Screen/Screen_07/";
constexpr const char* kRemote = "UI/UpWindow/リモコン_item";
constexpr const char* kBack = "UI/UpWindow/リモコン_item/Rimokon02";
constexpr const char* kWithBattery = "UI/UpWindow/リモコン_item/Rimokon03";

Stage5& Script(StageWorld& w) {
    return w.t.Get<Stage5>("STAGE5");
}

// The card, then "ノベル1" read to its end.
void PlayOpening(StageWorld& w) {
    w.Start("Stage5");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
}

void Pick(StageWorld& w, const std::string& thing) {
    w.t.Tap(kRoom + thing);
    w.t.Run(0.3);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.3);
}

// Both things picked up, the remote enlarged from the bar and turned over.
void ShowTheBack(StageWorld& w) {
    PlayOpening(w);
    Pick(w, "リモコン");
    Pick(w, "電池");
    w.t.Tap("UI/Itembox/box0/リモコン");
    w.t.Run(0.3);
    w.t.Tap("UI/Itembox/box0/リモコン");
    w.t.Run(0.3);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Tap(kRemote);
    w.t.Run(0.3);
    ASSERT_TRUE(w.Active(kBack));
    ASSERT_NE(w.SerifText().find("空っぽ"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
}

TEST(Stage5, TheAlarmRingsQuietlyThreeSecondsInAndSheFadesIntoTheBlanketAtTheNextLine) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage5");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub"), 1);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 6);
    w.t.Run(2.5);
    EXPECT_EQ(w.Played("st5_alerm"), 0);
    w.t.Run(0.6);
    EXPECT_EQ(w.Played("st5_alerm"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeSE.vol, 0.2f);

    CloseChapterCard(w);
    ASSERT_TRUE(TapUntilShown(w, "頭までかぶった"));
    EXPECT_EQ(w.t.Object(std::string(kRoom) + "woman01").GetComponent<myFadeSprite>(), nullptr);
    ASSERT_TRUE(TapUntilShown(w, "だめな日"));
    auto* fade = w.t.Object(std::string(kRoom) + "woman01").GetComponent<myFadeSprite>();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->isFadeOut);
    EXPECT_FLOAT_EQ(w.sound().volumeSE.vol, 1.0f);
    EXPECT_FALSE(Script(w).isSendalerm);
}

TEST(Stage5, TheBackRefusesEverythingButTheBatteryAndUsesNothingUp) {
    StageWorld w{StageWorld::GameData{}};
    ShowTheBack(w);
    // Nothing selected (the third tap on the enlarged remote puts it down): nothing happens.
    w.t.Tap("UI/Itembox/box0/リモコン");
    w.t.Run(0.3);
    ASSERT_EQ(w.t.Get<ItemController>("Controller/ItemController").ItemFocusObj.get(), nullptr);
    w.t.Tap(kBack);
    w.t.Run(0.3);
    EXPECT_FALSE(w.Active(w.serifArea()));

    // The remote itself, selected: the same remark, and both things stay in the bar.
    w.t.Tap("UI/Itembox/box0/リモコン");
    w.t.Run(0.3);
    w.t.Tap(kBack);
    w.t.Run(0.3);
    EXPECT_NE(w.SerifText().find("空っぽ"), std::string::npos);
    EXPECT_FALSE(Script(w).isRemocon3);
    EXPECT_FALSE(w.Active(kWithBattery));
    EXPECT_TRUE(w.Active("UI/Itembox/box1/電池"));
    EXPECT_TRUE(w.Active("UI/Itembox/box0/リモコン"));
}

TEST(Stage5, TheBatteryGoesInAndASecondLaterTheHeatingComesOnAndTheWordGameFollows) {
    StageWorld w{StageWorld::GameData{}};
    ShowTheBack(w);
    w.t.Tap("UI/Itembox/box1/電池");
    w.t.Run(0.3);
    w.t.Tap(kBack);
    w.t.Step(2);
    Stage5& s = Script(w);
    EXPECT_TRUE(s.isRemocon3);
    EXPECT_TRUE(w.Active(kWithBattery));
    EXPECT_EQ(w.world().FindPath("UI/Itembox/box1/電池"), nullptr);
    EXPECT_NE(w.SerifText().find("電池を入れた"), std::string::npos);
    EXPECT_FALSE(w.Active("UI/UpWindow/closebtn"));
    EXPECT_FALSE(w.t.Get<eng::Button>("UI/Itembox/box0/リモコン").interactable());
    EXPECT_TRUE(w.Active("UI/Blocker"));
    // The one-row block is cut short: a second later the close-up shuts and the heating hums.
    w.t.Run(0.8);
    EXPECT_TRUE(w.Active(kRemote));
    w.t.Run(0.4);
    EXPECT_FALSE(w.Active("UI/UpWindow"));
    EXPECT_NE(w.SerifText().find("暖房が動きだした"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage5_Mini1");
    EXPECT_EQ(w.StageClearFlag(5), 9);
}

TEST(Stage5, OnceTheBatteryIsInTheRemoteSwitchesTheHeatingOnAndItsPiecesCanBeTakenAway) {
    StageWorld w{StageWorld::GameData{}};
    ShowTheBack(w);
    Stage5& s = Script(w);
    s.isRemocon3 = true;
    s.RemoconDownAction();
    w.t.Step();
    EXPECT_FALSE(w.Active("UI/UpWindow"));
    EXPECT_NE(w.SerifText().find("暖房が動きだした"), std::string::npos);
    s.RemoconCompleate();
    w.t.Step();
    EXPECT_EQ(w.world().FindPath(kBack), nullptr);
    EXPECT_EQ(w.world().FindPath(kWithBattery), nullptr);
    s.RemoconCompleate();  // nothing left to remove
    w.t.Step();
}

}  // namespace
}  // namespace soramine::stagetest
