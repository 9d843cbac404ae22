// Chapter 9's room played on its own scene and sheet: the front door holds him until he has the
// key, his phone's screen comes down and goes back up, the key box's code opens it with the close
// button held while its line is read, and the key's block trades the key's close-up for her
// shoes' on its own rows.
#include "stages/chapters/Stage9.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kBox = "UI/UpWindow/EntraceBox_up";
constexpr const char* kPhone = "UI/PhoneUpWindow";

ScreenController& Screen(StageWorld& w) {
    return w.t.Get<ScreenController>("UI/Screen");
}

Stage9& Script(StageWorld& w) {
    return w.t.Get<Stage9>("STAGE9");
}

void PlayOpening(StageWorld& w) {
    w.Start("Stage9");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
}

// At the entrance, the key box's wheels set to 1-4-5-6-9; it opens a second later.
void OpenTheKeyBox(StageWorld& w) {
    Screen(w).ScreenMoveNoFade(2);
    w.t.Run(0.5);
    w.t.Tap("UI/Screen/Screen_03/KeyBox");
    w.t.Run(0.5);
    ASSERT_TRUE(w.Active(kBox));
    for (auto [wheel, turns] : {std::pair{1, 1}, {2, 4}, {3, 5}, {4, 6}, {5, 9}}) {
        for (int i = 0; i < turns; ++i) {
            w.t.Tap(std::string(kBox) + "/wheel" + std::to_string(wheel));
            w.t.Run(0.25);
        }
    }
    w.t.Run(1.2);
}

TEST(Stage9, StartsWithItsMusicAndTheFrontDoorHoldsHimUntilHeHasTheKey) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage9");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_EQ(Screen(w).now_screen, 0);

    Screen(w).ScreenMoveNoFade(2);
    w.t.Run(0.5);
    w.t.Tap("UI/Screen/Screen_03/FrontDoor");
    w.t.Run(0.3);
    EXPECT_NE(w.SerifText().find("家の鍵を探そう。"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_EQ(Screen(w).now_screen, 2);
    EXPECT_EQ(w.world().activeSceneName(), "Stage9");
}

TEST(Stage9, HisPhoneComesDownOnTheSecondTapAndItsCloseSendsItAway) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    const std::string phone = "UI/Itembox/box0/スマホ";
    w.t.Tap(phone);
    w.t.Run(0.3);
    EXPECT_FALSE(w.Active(kPhone));
    w.t.Tap(phone);
    w.t.Run(0.7);
    ASSERT_TRUE(w.Active(kPhone));
    EXPECT_FLOAT_EQ(w.t.Object(kPhone).transform().localPosition.y, 0);

    w.ClearSounds();
    w.t.Tap(std::string(kPhone) + "/closebtn");
    w.t.Run(0.3);
    EXPECT_EQ(w.Played("serif_tap2"), 1);
    EXPECT_TRUE(w.Active(kPhone));
    w.t.Run(0.4);
    EXPECT_FALSE(w.Active(kPhone));
    EXPECT_FLOAT_EQ(w.t.Object(kPhone).transform().localPosition.y, Stage9::kPhoneAwayY);
}

TEST(Stage9, TheOpenBoxHoldsTheCloseButtonWhileItsLineIsReadAndStaysOpen) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    OpenTheKeyBox(w);
    EXPECT_TRUE(w.Active("UI/UpWindow/EntraceBox_up/BoxOpenObj"));
    EXPECT_FALSE(w.Active("UI/Screen/Screen_03/Dummy"));
    EXPECT_FALSE(w.Active("UI/UpWindow/closebtn"));
    EXPECT_NE(w.SerifText().find("キーボックスのふたが開いた"), std::string::npos);
    EXPECT_EQ(w.Played("ChestOpen"), 1);
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_TRUE(w.Active("UI/UpWindow/EntraceBox_up/BoxOpenObj"));
    // Nothing sends it; it changes nothing.
    Script(w).BoxClearEvent();
    EXPECT_TRUE(w.Active("UI/UpWindow/EntraceBox_up/BoxOpenObj"));

    // Closed and looked at again, the box opens open.
    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.5);
    ASSERT_FALSE(w.Active("UI/UpWindow"));
    w.t.Tap("UI/Screen/Screen_03/KeyBox");
    w.t.Run(0.5);
    EXPECT_TRUE(w.Active("UI/UpWindow/EntraceBox_up/BoxOpenObj"));
    EXPECT_TRUE(w.t->FindPath("UI/UpWindow/EntraceBox_up/BoxOpenObj/key") != nullptr);
}

TEST(Stage9, TheKeysBlockPutsItsCloseUpAwayAndOpensHerShoesOnTheirRows) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    OpenTheKeyBox(w);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Tap("UI/UpWindow/EntraceBox_up/BoxOpenObj/key");
    w.t.Run(0.3);
    EXPECT_TRUE(w.Active("UI/Itembox/box1/key"));
    EXPECT_TRUE(w.Active("UI/UpWindow/key_item"));
    EXPECT_FALSE(w.Active("UI/UpWindow/closebtn"));
    EXPECT_TRUE(w.Active("UI/Blocker"));
    EXPECT_TRUE(Script(w).isKagi);
    EXPECT_FALSE(Script(w).isKutu);

    // Row 2: the key's close-up and the window go.
    ASSERT_TRUE(TapUntilShown(w, "彼女の靴が目に入った"));
    EXPECT_FALSE(w.Active("UI/UpWindow"));
    EXPECT_FALSE(w.Active("UI/UpWindow/key_item"));
    EXPECT_FALSE(w.Active("UI/UpWindow/Shoes"));
    // Row 3: her shoes.
    ASSERT_TRUE(TapUntilShown(w, "ほこりをかぶっている"));
    EXPECT_TRUE(w.Active("UI/UpWindow"));
    EXPECT_TRUE(w.Active("UI/UpWindow/Shoes"));
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage9_Mini1");
}

TEST(Stage9, BothFlagsSetActOnTheSameRow) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    Stage9& s = Script(w);
    w.t.Get<ItemController>("Controller/ItemController").UpWindowOpen(&w.t.Object("UI/UpWindow/key_item"));
    s.SendKagi();
    s.SendKutu();
    s.SerifShowNowrow(3);
    EXPECT_FALSE(s.isKagi);
    EXPECT_FALSE(s.isKutu);
    EXPECT_FALSE(w.Active("UI/UpWindow/key_item"));
    EXPECT_TRUE(w.Active("UI/UpWindow/Shoes"));
    EXPECT_TRUE(w.Active("UI/UpWindow"));
}

}  // namespace
}  // namespace soramine::stagetest
