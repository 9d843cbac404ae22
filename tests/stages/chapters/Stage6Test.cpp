// Chapter 6's room played on its own scene and sheet: the parking, then the entrance hall; the
// mailbox talks once; the rotary dial opens only to left 2, right 1, left 2, right 3, starts over
// after ten turns that do not open it and when its close-up shuts; the phone shows her message.
#include "stages/chapters/Stage6.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ScreenController.h"
#include "engine/ui/Image.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kMailbox = "UI/UpWindow/Personal";
constexpr const char* kDialWindow = "UI/UpWindow/Personal/dialupwindow";
constexpr const char* kPhoneIcon = "UI/Itembox/box0/スマホ";

Stage6& Script(StageWorld& w) {
    return w.t.Get<Stage6>("STAGE6");
}

int Logged(StageWorld& w, const std::string& line) {
    int n = 0;
    for (const auto& l : w.t.logLines())
        n += l == line ? 1 : 0;
    return n;
}

// The first block, into the hall.
void PlayOpening(StageWorld& w) {
    w.Start("Stage6");
    // Waits for the text area itself, since ReadToEnd needs a block that is already showing.
    ASSERT_TRUE(RunUntilActive(w, w.serifArea(), 5));
    ASSERT_TRUE(w.ReadToEnd());
    // The move to the hall comes after the block has ended, and taps on Screen_05 need it
    // finished.
    w.t.Run(1.0);
}

// The mailbox's first look and its talk, then the dial's window.
void OpenDial(StageWorld& w) {
    // Fits only the first look at the mailbox: the talk starts up to a second after the tap, and
    // the dial takes no taps until it has been read.
    w.t.Tap("UI/Screen/Screen_05/Post");
    w.t.Run(1.2);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(0.3);
    w.t.Tap(std::string(kMailbox) + "/Dial");
    w.t.Run(0.3);
    ASSERT_TRUE(w.Active(kDialWindow));
}

// One click per letter: L is 左回し (LockNo1_1), R is 右回し (LockNo1_2); taps 0.3 s apart, as
// each click holds input off for 0.2 s.
void Turn(StageWorld& w, const std::string& clicks) {
    for (char c : clicks) {
        w.t.Tap(std::string(kDialWindow) + (c == 'L' ? "/left" : "/right"));
        w.t.Run(0.3);
    }
}

// Left turns count as positive degrees and right turns as negative.
float DialAngle(StageWorld& w) {
    return w.t.Object(std::string(kDialWindow) + "/dialup").transform().localRotation;
}

TEST(Stage6, ParksTheBicycleThenWalksIntoTheHall) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage6");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 5);
    ASSERT_TRUE(TapUntilShown(w, "エントランスの壁"));
    w.t.Run(1.0);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 4);
}

TEST(Stage6, TheWaysOutOfTheHallAreClosed) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    w.t.Tap("UI/Screen/Screen_05/Stairs");
    w.t.Run(0.5);
    EXPECT_NE(w.SerifText().find("ポストを見てから"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    // Gives the closing remark a moment to go before the next tap.
    w.t.Run(0.3);
    w.t.Tap("UI/Screen/Screen_05/ParkingDoor");
    w.t.Run(0.5);
    EXPECT_NE(w.SerifText().find("駐輪場にとめてある"), std::string::npos);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 4);
}

TEST(Stage6, TheFirstLookHoldsTheDialUntilItIsReadAndTalksOnlyOnce) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    w.t.Tap("UI/Screen/Screen_05/Post");
    // Two frames only: the close-up is already there while its talk is not, and both the close
    // button and the dial must be held off in that gap too.
    w.t.Step(2);
    EXPECT_TRUE(w.Active(kMailbox));
    EXPECT_FALSE(w.Active("UI/UpWindow/closebtn"));
    EXPECT_FALSE(w.t.Get<eng::Image>(std::string(kMailbox) + "/Dial").raycastTarget());
    EXPECT_FALSE(w.Active("UI/SerifLayer/SerifArea"));
    w.t.Run(1.0);
    EXPECT_NE(w.SerifText().find("ダイヤル"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_TRUE(w.Active("UI/UpWindow/closebtn"));
    EXPECT_TRUE(w.t.Get<eng::Image>(std::string(kMailbox) + "/Dial").raycastTarget());

    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.3);
    ASSERT_FALSE(w.Active(kMailbox));
    w.t.Tap("UI/Screen/Screen_05/Post");
    // Longer than the delay before the first talk, so a repeated one would be showing by now.
    w.t.Run(1.5);
    EXPECT_TRUE(w.Active(kMailbox));
    EXPECT_TRUE(w.Active("UI/UpWindow/closebtn"));
    EXPECT_FALSE(w.Active("UI/SerifLayer/SerifArea"));
}

TEST(Stage6, OnlyTheOrderFromHerMessageOpensTheMailbox) {
    // With opens and refused both false the dial has given no verdict: the window stays up and
    // waits for more turns.
    struct Case {
        const char* name;
        std::string clicks;
        bool opens;
        bool refused;  // "開かない", and the dial back at its start
    };
    // Her order is eight clicks, and a refusal comes only with the tenth. The mirror, also eight,
    // is therefore wrong but not yet refused. In the second row the two extra clicks end about 0.9
    // s after the eighth, before the opening has run, and must neither undo it nor bring the
    // refusal.
    const std::vector<Case> cases = {
        {"her order", "LLRLLRRR", true, false},
        {"her order and two more turns within the second", "LLRLLRRRLL", true, false},
        {"the mirror of her order", "RRLRRLLL", false, false},
        {"nine turns: no verdict yet", "LLRLLRRLL", false, false},
        {"ten turns one way", "LLLLLLLLLL", false, true},
        {"ten wrong turns", "LLRLLRRLLR", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row, so that sounds, log lines and turns start from nothing.
        StageWorld w{StageWorld::GameData{}};
        PlayOpening(w);
        OpenDial(w);
        Turn(w, c.clicks);
        // One sound per click also proves that no tap was lost to the 0.2 s hold.
        EXPECT_EQ(w.Played("stage6_daiyaru"), static_cast<int>(c.clicks.size()));
        // The verdict is there right after the clicks; the log line, the open door and the lock's
        // sound follow a second later, hence the 1.2 s below.
        EXPECT_EQ(Script(w).Opened(), c.opens);
        if (c.refused) {
            EXPECT_NE(w.SerifText().find("開かない"), std::string::npos);
            EXPECT_EQ(Script(w).cnt, 0);
            EXPECT_EQ(Script(w).rotationNum, 0);
            EXPECT_EQ(Script(w).isTapCount, std::vector<bool>(10, false));
            // The stored values go back at once, but the picture needs a moment to turn back to 0.
            w.t.Run(0.3);
            EXPECT_FLOAT_EQ(DialAngle(w), 0);
        }
        w.t.Run(1.2);
        EXPECT_EQ(Logged(w, "クリア"), c.opens ? 1 : 0);
        EXPECT_EQ(w.Active(std::string(kMailbox) + "/DialOpen"), c.opens);
        EXPECT_EQ(w.Active(kDialWindow), !c.opens);
        EXPECT_EQ(w.Played("woodlock"), c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_NE(w.SerifText().find("扉が開いた"), std::string::npos);
        }
    }
}

TEST(Stage6, EachClickTurnsTheDialATenthAndAFullTurnReadsZero) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    OpenDial(w);
    Turn(w, "L");
    EXPECT_FLOAT_EQ(DialAngle(w), 36);
    // Two rights from 36 give 36 - 72 = -36: going below zero keeps the negative angle and does
    // not become 324.
    Turn(w, "RR");
    EXPECT_FLOAT_EQ(DialAngle(w), -36);
    EXPECT_EQ(Script(w).cnt, 1);
    // A full turn is stored as 0 once the picture has got there.
    Stage6& s = Script(w);
    s.CloseWindowUp();
    // 324 is nine lefts of 36, so one more makes 360. The angle is set and the click handler
    // called directly, without tapping.
    s.rotationNum = 324;
    s.LockNo1_1();
    w.t.Run(0.4);
    EXPECT_EQ(s.rotationNum, 0);
    EXPECT_FLOAT_EQ(DialAngle(w), 0);
}

TEST(Stage6, ShuttingTheMailboxStartsTheCountOver) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    OpenDial(w);
    // Half of her order, then away: what was turned must not count.
    Turn(w, "LLRL");
    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.3);
    EXPECT_EQ(Script(w).cnt, 0);
    EXPECT_EQ(Script(w).isTapCount, std::vector<bool>(10, false));
    EXPECT_FLOAT_EQ(DialAngle(w), 0);
    // The mailbox has already talked, so OpenDial, which waits for a block to read, does not fit
    // here; a short wait is enough.
    w.t.Tap("UI/Screen/Screen_05/Post");
    w.t.Run(0.3);
    w.t.Tap(std::string(kMailbox) + "/Dial");
    w.t.Run(0.3);
    Turn(w, "LLRLLRRR");
    w.t.Run(1.2);
    EXPECT_TRUE(w.Active(std::string(kMailbox) + "/DialOpen"));
}

TEST(Stage6, HerMessageComesDownOnHisPhoneWithItsSounds) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    w.t.Tap(kPhoneIcon);
    // The first tap only selects the phone, so neither the window nor its sound may come yet; the
    // second brings it down to y 0.
    w.t.Run(0.3);
    EXPECT_FALSE(w.Active("UI/PhoneUpWindow"));
    EXPECT_EQ(w.Played("serif_tap2"), 0);
    w.t.Tap(kPhoneIcon);
    w.t.Run(0.6);
    EXPECT_TRUE(w.Active("UI/PhoneUpWindow"));
    EXPECT_EQ(w.Played("serif_tap2"), 1);
    EXPECT_FLOAT_EQ(w.t.Object("UI/PhoneUpWindow").transform().localPosition.y, 0);
    w.t.Tap("UI/PhoneUpWindow/closebtn");
    // The window slides away before it is switched off, so it is checked only after the same 0.6 s
    // as the opening.
    w.t.Run(0.6);
    EXPECT_EQ(w.Played("keyboard1"), 1);
    EXPECT_FALSE(w.Active("UI/PhoneUpWindow"));
}

}  // namespace
}  // namespace soramine::stagetest
