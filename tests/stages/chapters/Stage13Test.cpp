// Chapter 13's room played on its own scene and sheet: her room, the move home in the dark, the
// locker that asks for its PIN once, the phone whose messages come only the first time and that
// cannot be put away before her answer, and the stage's end, also through SendClear.
#include "stages/chapters/Stage13.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ScreenController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "stages/objects/hall/Share.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {

namespace {

constexpr const char* kLock = "UI/UpWindow/Share_up";
constexpr const char* kPhone = "UI/PhoneUpWindow";
constexpr const char* kPhoneIcon = "UI/Itembox/box0/スマホ";

ScreenController& Screen(StageWorld& w) {
    return w.t.Get<ScreenController>("UI/Screen");
}
Stage13& Script(StageWorld& w) {
    return w.t.Get<Stage13>("STAGE13");
}
bool TakesTaps(StageWorld& w, const std::string& path) {
    return w.t.Get<eng::Image>(path).raycastTarget();
}

// From the card to the hall, with 家に移動 read.
void ComeHome(StageWorld& w) {
    w.Start("Stage13");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(2.5);
    ASSERT_EQ(Screen(w).now_screen, 4);
    ASSERT_TRUE(w.ReadToEnd());
}

// Opens the locker's close-up and touches the cover; 暗証番号確認 read to its end.
void AskForThePin(StageWorld& w) {
    w.t.Tap("UI/Screen/Screen_05/Share");
    w.t.Run(0.5);
    ASSERT_TRUE(w.Active(kLock));
    w.t.Tap(std::string(kLock) + "/bloker");
    w.t.Run(0.5);
    ASSERT_TRUE(w.ReadToEnd());
}

void OpenPhone(StageWorld& w) {
    w.t.Tap(kPhoneIcon);
    w.t.Run(0.3);
    w.t.Tap(kPhoneIcon);
    w.t.Run(0.1);
}

void TurnWheel(StageWorld& w, int wheel, int times) {
    for (int i = 0; i < times; ++i) {
        w.t.Tap(std::string(kLock) + "/wheel" + std::to_string(wheel));
        w.t.Run(0.25);
    }
}

TEST(Stage13, HerRoomFadesToNightAndTheMoveHomeEndsInTheHallWithItsLine) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage13");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    w.t.Run(0.2);
    EXPECT_EQ(Screen(w).now_screen, 6);
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
    // The block's end: the dark comes in over her room, and a second later the move.
    EXPECT_TRUE(w.Active("UI/Screen/Screen_07/BlackBg"));
    w.t.Run(0.5);
    EXPECT_GT(w.t.Get<eng::Image>("UI/Screen/Screen_07/BlackBg").color().a, 0.5f);
    EXPECT_EQ(Screen(w).now_screen, 6);
    w.t.Run(2.0);
    EXPECT_EQ(Screen(w).now_screen, 4);
    EXPECT_TRUE(w.Active("UI/Screen/Screen_07/MainBlocker"));
    EXPECT_NE(w.SerifText().find("エントランス"), std::string::npos);
    EXPECT_FALSE(Script(w).is_movecomplete);
    ASSERT_TRUE(w.ReadToEnd());
    // Another faded move brings no second arrival line.
    Screen(w).ScreenMove(4);
    w.t.Run(2.0);
    EXPECT_FALSE(w.Active(w.serifArea()));
}

TEST(Stage13, TheClosedExitsOnlySendHimBackToTheLocker) {
    StageWorld w{StageWorld::GameData{}};
    ComeHome(w);
    for (const char* exit : {"Stairs", "ParkingDoor"}) {
        SCOPED_TRACE(exit);
        w.t.Tap(std::string("UI/Screen/Screen_05/") + exit);
        w.t.Run(0.3);
        EXPECT_NE(w.SerifText().find("宅配ボックスの荷物"), std::string::npos);
        ASSERT_TRUE(w.ReadToEnd());
        EXPECT_EQ(Screen(w).now_screen, 4);
    }
}

TEST(Stage13, TheHallsOtherFurnitureAnswersForThisChapter) {
    struct Case {
        const char* what;
        std::vector<std::string> taps;
        const char* line;  // the remark the last tap gives
    };
    const Case cases[] = {
        {"the rubbish store stays shut", {"UI/Screen/Screen_05/Dustbox/Block"}, "今はゴミ置き場に用はない。"},
        {"the mailbox opens but holds no mail",
         {"UI/Screen/Screen_05/Post", "UI/UpWindow/Personal/Dial"},
         "郵便物はきていないようだ。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StageWorld w{StageWorld::GameData{}};
        ComeHome(w);
        for (const std::string& tap : c.taps) {
            w.t.Tap(tap);
            w.t.Run(0.5);
        }
        EXPECT_NE(w.SerifText().find(c.line), std::string::npos);
        ASSERT_TRUE(w.ReadToEnd());
        EXPECT_FALSE(w.Active(std::string(kLock)));
    }
}

TEST(Stage13, TheCoverAsksForThePinOnceAndHoldsTheWheelsUntilHerAnswerIsIn) {
    StageWorld w{StageWorld::GameData{}};
    ComeHome(w);
    w.t.Tap("UI/Screen/Screen_05/Share");
    w.t.Run(0.5);
    EXPECT_TRUE(w.Active(std::string(kLock) + "/lamp"));
    w.t.Tap(std::string(kLock) + "/bloker");
    w.t.Run(0.5);
    EXPECT_NE(w.SerifText().find("ダイヤルが三つ"), std::string::npos);
    EXPECT_FALSE(w.Active("UI/UpWindow/closebtn"));
    EXPECT_FALSE(w.t.Get<eng::Button>(kPhoneIcon).interactable());
    ASSERT_TRUE(w.ReadToEnd());
    // The block's end gives the phone back; the covers still take every tap.
    EXPECT_TRUE(w.t.Get<eng::Button>(kPhoneIcon).interactable());
    EXPECT_TRUE(TakesTaps(w, std::string(kLock) + "/bloker"));
    EXPECT_TRUE(TakesTaps(w, std::string(kLock) + "/bloker2"));
    // A second touch says nothing, and a wheel under the cover does not turn.
    w.t.Tap(std::string(kLock) + "/bloker2");
    w.t.Run(0.5);
    EXPECT_FALSE(w.Active(w.serifArea()));
    w.t.Tap(std::string(kLock) + "/wheel1");
    w.t.Run(0.3);
    EXPECT_EQ(w.t.Get<Share>(kLock).Locknums[0], 0);
}

TEST(Stage13, ThePhoneBringsHisQuestionAndHerAnswerOnlyTheFirstTimeAndStaysUntilBothAreIn) {
    StageWorld w{StageWorld::GameData{}};
    ComeHome(w);
    AskForThePin(w);
    w.ClearSounds();
    OpenPhone(w);
    EXPECT_EQ(w.Played("serif_tap2"), 1);
    w.t.Run(1.3);
    EXPECT_FALSE(w.Active(std::string(kPhone) + "/Menmessage"));
    w.t.Run(0.3);
    EXPECT_TRUE(w.Active(std::string(kPhone) + "/Menmessage"));
    EXPECT_FALSE(w.Active(std::string(kPhone) + "/Womanmessage"));
    EXPECT_EQ(w.Played("stage2send"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeSE.vol, 1.0f);
    // Before her answer has been up for 2 s the phone cannot be put away.
    w.t.Run(2.0);
    EXPECT_TRUE(w.Active(std::string(kPhone) + "/Womanmessage"));
    EXPECT_EQ(w.Played("stage2send"), 2);
    w.t.Tap(std::string(kPhone) + "/closebtn");
    w.t.Run(0.7);
    EXPECT_TRUE(w.Active(kPhone));
    EXPECT_FLOAT_EQ(w.t.Object(kPhone).transform().localPosition.y, 0);
    EXPECT_FALSE(TakesTaps(w, std::string(kPhone) + "/bg"));
    w.t.Run(1.5);
    EXPECT_TRUE(Script(w).isPhoneCloseFlg);
    EXPECT_TRUE(TakesTaps(w, std::string(kPhone) + "/bg"));
    EXPECT_FALSE(TakesTaps(w, std::string(kLock) + "/bloker"));
    EXPECT_FALSE(TakesTaps(w, std::string(kLock) + "/bloker2"));
    // Its screen puts it away now.
    w.ClearSounds();
    w.t.Tap(std::string(kPhone) + "/bg");
    w.t.Run(0.7);
    EXPECT_EQ(w.Played("serif_tap2"), 1);
    EXPECT_FALSE(w.Active(kPhone));
    // Opened again: both messages as they were, no new ones.
    w.t.Tap(kPhoneIcon);
    w.t.Run(0.3);
    OpenPhone(w);
    w.t.Run(5.0);
    EXPECT_TRUE(w.Active(std::string(kPhone) + "/Menmessage"));
    EXPECT_TRUE(w.Active(std::string(kPhone) + "/Womanmessage"));
    EXPECT_EQ(w.Played("stage2send"), 0);
}

TEST(Stage13, ACoverTouchedWhileHerAnswerComesInStillLetsTheWheelsTurnAfterwards) {
    StageWorld w{StageWorld::GameData{}};
    ComeHome(w);
    w.t.Tap("UI/Screen/Screen_05/Share");
    w.t.Run(0.5);
    OpenPhone(w);
    w.t.Run(1.0);
    // The phone's screen lets the tap through to the cover below.
    w.t.Tap(std::string(kLock) + "/bloker");
    w.t.Run(0.5);
    ASSERT_TRUE(Script(w).isBlokerEvent);
    w.t.Run(5.0);
    ASSERT_TRUE(Script(w).isPhoneCloseFlg);
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(TakesTaps(w, std::string(kLock) + "/bloker"));
    EXPECT_FALSE(TakesTaps(w, std::string(kLock) + "/bloker2"));
    w.t.Tap(std::string(kPhone) + "/closebtn");
    w.t.Run(0.7);
    TurnWheel(w, 2, 1);
    EXPECT_EQ(w.t.Get<Share>(kLock).Locknums[1], 1);
}

TEST(Stage13, ZeroTwoThreeOpensTheLockerAndItsClearRowHandsOverToTheMessages) {
    StageWorld w{StageWorld::GameData{}};
    ComeHome(w);
    AskForThePin(w);
    OpenPhone(w);
    w.t.Run(6.0);
    w.t.Tap(std::string(kPhone) + "/closebtn");
    w.t.Run(0.7);
    TurnWheel(w, 2, 2);
    TurnWheel(w, 3, 3);
    w.t.Run(1.3);
    EXPECT_TRUE(w.Active("UI/Screen/Screen_05/BoxClearImage"));
    EXPECT_EQ(w.t->FindPath("UI/Screen/Screen_05/ScreenLamp"), nullptr);
    EXPECT_EQ(w.t->FindPath(std::string(kLock) + "/lamp"), nullptr);
    EXPECT_TRUE(w.Active("UI/Blocker"));
    EXPECT_NE(w.SerifText().find("カチリ"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage13_Mini1");
}

TEST(Stage13, ABlockEndActsOnItsFlagsInOrderAndSendClearEndsTheStage) {
    StageWorld w{StageWorld::GameData{}};
    ComeHome(w);
    Stage13& s = Script(w);
    s.SendPhone();
    s.SendClear();
    s.SerifShowFinishrow(0);
    EXPECT_FALSE(s.issendPhone);
    EXPECT_FALSE(s.isSendClear);
    EXPECT_TRUE(TakesTaps(w, std::string(kLock) + "/bloker"));
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage13_Mini1");
}

}  // namespace
}  // namespace soramine::stagetest
