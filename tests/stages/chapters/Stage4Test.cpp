// Chapter 4's room played on its own scene and sheet: her phone answers its own taps, only the
// minute digits turn and wrap, 00 / 15 / 30 sets the alarms, and the memo talks only once.
#include "stages/chapters/Stage4.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"

#include "core/ScreenController.h"
#include "engine/ui/Image.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kPhoneIcon = "UI/Itembox/box0/スマホ";
constexpr const char* kWindow = "UI/PhoneUpWindow";

Stage4& Script(StageWorld& w) {
    return w.t.Get<Stage4>("STAGE4");
}
// The box's own picture tells whether its item is picked out: "ui/itembox_on" while the phone is
// selected or in use, "ui/itembox_off" once it is put away.
std::string Frame(StageWorld& w) {
    return w.t.Get<eng::Image>("UI/Itembox/box0").sprite();
}

// Compares whole lines, so a longer line that merely contains the word is not counted, and a count
// of 1 also rules out a second success.
int LoggedExactly(StageWorld& w, const std::string& line) {
    int n = 0;
    for (const auto& l : w.t.logLines())
        n += l == line ? 1 : 0;
    return n;
}

// A failed ASSERT in here leaves only this helper; the calling test still goes on, so later
// failures may stem from an opening that was not read through.
void PlayOpening(StageWorld& w) {
    w.Start("Stage4");
    w.t.Step(2);
    w.t.Run(3.0);
    ASSERT_TRUE(w.ReadToEnd());
}

// Cells run 0 to 11, four to an alarm: two for the hour, then two for the minutes. Cell 6 is thus
// the tens of the second alarm's minutes. The step after each tap gives every tap a frame of its
// own.
void Cell(StageWorld& w, int cell, int times) {
    for (int i = 0; i < times; ++i) {
        w.t.Tap(std::string(kWindow) + "/num" + std::to_string(cell));
        w.t.Step();
    }
}

TEST(Stage4, StartsInHerRoomWithItsMusic) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage4");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub"), 1);
    // Screens are numbered from 0 here, so 6 is Screen_07, where the memo and the remote lie.
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 6);
}

TEST(Stage4, ThreeTapsOnThePhoneSelectItOpenTheClockAndPutItAway) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    Stage4& s = Script(w);
    w.t.Tap(kPhoneIcon);
    w.t.Step();
    // The pair holds the phone's state: {true, false} selected, {false, true} clock open, {false,
    // false} put away. Each use moves it on by one.
    EXPECT_EQ(s.isItem1_Stat, (std::array<bool, 2>{true, false}));
    EXPECT_EQ(Frame(w), "ui/itembox_on");
    EXPECT_EQ(s.ItemFocusObj.get(), &w.t.Object(kPhoneIcon));
    EXPECT_FALSE(w.Active(kWindow));

    w.t.Run(0.3);
    w.t.Tap(kPhoneIcon);
    w.t.Run(0.6);
    EXPECT_EQ(s.isItem1_Stat, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(Frame(w), "ui/itembox_on");
    EXPECT_TRUE(w.Active(kWindow));
    EXPECT_FLOAT_EQ(w.t.Object(kWindow).transform().localPosition.y, 0);

    // The third use clears the state, the frame and the focus. The window is sent off by its own
    // call below, back up to y 1228.
    s.ItemUse(&w.t.Object(kPhoneIcon));
    EXPECT_EQ(s.isItem1_Stat, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(Frame(w), "ui/itembox_off");
    EXPECT_EQ(s.ItemFocusObj.get(), nullptr);

    s.PhoneUpWindowClose();
    w.t.Run(0.6);
    EXPECT_FALSE(w.Active(kWindow));
    EXPECT_FLOAT_EQ(w.t.Object(kWindow).transform().localPosition.y, 1228);
}

TEST(Stage4, OnlyTheMinutesTurnTheyWrapAndTheRightTimesSetTheAlarms) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    Stage4& s = Script(w);
    s.ItemUse(&w.t.Object(kPhoneIcon));
    s.ItemUse(&w.t.Object(kPhoneIcon));
    w.t.Run(0.6);
    // A copy from before any turn, so that the hour cells can be compared with it after the
    // minutes have moved.
    const std::vector<int> start = s.Locknums;
    // A wheel turn: 9 wraps to 0, the picture follows.
    Cell(w, 3, 9);
    EXPECT_EQ(s.Locknums[3], 9);
    EXPECT_EQ(w.t.Get<eng::Image>(std::string(kWindow) + "/num3").sprite(), "digits/9");
    Cell(w, 3, 1);
    EXPECT_EQ(s.Locknums[3], 0);
    EXPECT_EQ(w.t.Get<eng::Image>(std::string(kWindow) + "/num3").sprite(), "digits/0");
    // The hours take no taps.
    EXPECT_FALSE(w.t.Get<eng::Image>(std::string(kWindow) + "/num0").raycastTarget());
    // 08:00, 12:15 and 18:35 are not yet right.
    Cell(w, 2, 7);
    Cell(w, 6, 1);
    Cell(w, 7, 5);
    Cell(w, 10, 9);
    EXPECT_FALSE(s.AlarmsSet());
    // Longer than the second a right setting takes to act, so a wrongly accepted one would have
    // shown by now.
    w.t.Run(1.5);
    EXPECT_TRUE(w.Active(kWindow));
    EXPECT_EQ(LoggedExactly(w, "クリア"), 0);
    for (int hour : {0, 1, 4, 5, 8, 9})
        EXPECT_EQ(s.Locknums[hour], start[hour]) << "cell " << hour;

    // Five turns take the last 5 round to 0, making 18:30, the only time still missing.
    Cell(w, 11, 5);
    EXPECT_TRUE(s.AlarmsSet());
    w.t.Run(1.05);
    EXPECT_EQ(LoggedExactly(w, "クリア"), 1);
    w.t.Run(0.6);
    EXPECT_FLOAT_EQ(w.t.Object(kWindow).transform().localPosition.y, 1228);
    EXPECT_NE(w.SerifText().find("三つのアラーム"), std::string::npos);
    EXPECT_TRUE(w.Active("UI/Blocker"));
}

TEST(Stage4, TheMemoTalksTheFirstTimeOnlyAndTheRemoteOnlyRemarks) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    w.t.Tap("UI/Screen/Screen_07/Memo");
    w.t.Step();
    EXPECT_TRUE(w.Active("UI/UpWindow/Memo_up"));
    // There is no way to close the memo while its first talk runs; the button comes back when the
    // talk has been read.
    EXPECT_FALSE(w.Active("UI/UpWindow/closebtn"));
    EXPECT_NE(w.SerifText().find("看護師さんのメモ"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_TRUE(w.Active("UI/UpWindow/closebtn"));
    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.3);
    ASSERT_FALSE(w.Active("UI/UpWindow"));

    w.t.Tap("UI/Screen/Screen_07/Memo");
    w.t.Run(0.3);
    EXPECT_TRUE(w.Active("UI/UpWindow/Memo_up"));
    EXPECT_TRUE(w.Active("UI/UpWindow/closebtn"));
    EXPECT_FALSE(w.Active("UI/SerifLayer/SerifArea"));
    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.3);

    w.t.Tap("UI/Screen/Screen_07/Rimokon");
    w.t.Run(2.0);
    EXPECT_NE(w.SerifText().find("リモコンだ。今は必要ないだろう。"), std::string::npos);
}

}  // namespace
}  // namespace soramine::stagetest
