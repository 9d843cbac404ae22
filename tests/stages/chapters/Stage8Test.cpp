// Chapter 8's room played on its own scene and sheet: the quiet alarm, the two agents taken from
// the shelf and put into the machine in either order, the machine's refusal of nothing, its
// keypad, and the block end that leaves for the laundry clock before the stage-clear row.
#include "stages/chapters/Stage8.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ScreenController.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kDressing = "UI/Screen/Screen_04";
constexpr const char* kShelf = "UI/UpWindow/Chest04";
constexpr const char* kKeypad = "UI/UpWindow/Washing_up";

ScreenController& Screen(StageWorld& w) {
    return w.t.Get<ScreenController>("UI/Screen");
}

Stage8& Script(StageWorld& w) {
    return w.t.Get<Stage8>("STAGE8");
}

void PlayOpening(StageWorld& w) {
    w.Start("Stage8");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
    Screen(w).ScreenMoveNoFade(3);
    w.t.Run(0.5);
}

// Takes one agent from the shelf's close-up into the bar and shuts its item close-up again.
void TakeFromShelf(StageWorld& w, const std::string& agent) {
    w.t.Tap(std::string(kDressing) + "/Chest04");
    w.t.Run(0.5);
    ASSERT_TRUE(w.Active(kShelf));
    w.t.Tap(std::string(kShelf) + "/" + agent);
    w.t.Run(0.5);
    ASSERT_TRUE(w.Active("UI/UpWindow/" + agent + "_item"));
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.5);
}

// The bar slot holding `agent`, or an empty path when it is in none.
std::string InBar(StageWorld& w, const std::string& agent) {
    for (int box = 0; box < 5; ++box) {
        const std::string path = "UI/Itembox/box" + std::to_string(box) + "/" + agent;
        if (w.t->FindPath(path) && w.Active(path)) return path;
    }
    return {};
}

void TapMachine(StageWorld& w) {
    w.t.Tap(std::string(kDressing) + "/TrigerObj");
    w.t.Run(0.3);
}

// Both agents from the shelf into the machine, the detergent first.
void FillTheMachine(StageWorld& w) {
    TakeFromShelf(w, "senzai");
    TakeFromShelf(w, "soft");
    for (const char* agent : {"senzai", "soft"}) {
        w.t.Tap(InBar(w, agent));
        w.t.Run(0.3);
        TapMachine(w);
        ASSERT_TRUE(w.ReadToEnd());
    }
}

TEST(Stage8, TheAlarmRingsQuietlyAndTheRowAfterItsEventTurnsTheSoundsBackUp) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage8");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    w.t.Run(2.5);
    EXPECT_EQ(w.Played("st5_alerm"), 0);
    w.t.Run(0.6);
    EXPECT_EQ(w.Played("st5_alerm"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeSE.vol, 0.2f);
    CloseChapterCard(w);
    ASSERT_TRUE(TapUntilShown(w, "手をのばして止める"));
    EXPECT_FLOAT_EQ(w.sound().volumeSE.vol, 0.2f);
    ASSERT_TRUE(TapUntilShown(w, "脱衣所のかごに"));
    EXPECT_FLOAT_EQ(w.sound().volumeSE.vol, 1.0f);
    EXPECT_FALSE(Script(w).isSendalerm);
}

TEST(Stage8, BothAgentsInEitherOrderStartTheSettingsAndHandTheMachineToItsKeypad) {
    struct Case {
        const char* first;
        const char* second;
        const char* firstLine;  // the block of the first agent put in
    };
    const Case cases[] = {{"senzai", "soft", "洗剤を洗濯機に入れた。"},
                          {"soft", "senzai", "柔軟剤を洗濯機に入れた。"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        StageWorld w{StageWorld::GameData{}};
        PlayOpening(w);
        TakeFromShelf(w, "senzai");
        TakeFromShelf(w, "soft");
        Stage8& s = Script(w);

        w.t.Tap(InBar(w, c.first));
        w.t.Run(0.3);
        TapMachine(w);
        EXPECT_NE(w.SerifText().find(c.firstLine), std::string::npos);
        EXPECT_TRUE(InBar(w, c.first).empty());
        EXPECT_TRUE(w.t->FindPath(std::string(kDressing) + "/TrigerObj"));
        ASSERT_TRUE(w.ReadToEnd());

        w.t.Tap(InBar(w, c.second));
        w.t.Run(0.3);
        TapMachine(w);
        // The second agent's line is completed at once; the settings' block has taken the place
        // of the rest, so the next tap brings it.
        ASSERT_TRUE(TapUntilShown(w, "洗剤も柔軟剤も", 1));
        EXPECT_TRUE(s.isSenzai);
        EXPECT_TRUE(s.isSoft);
        EXPECT_TRUE(InBar(w, c.second).empty());
        EXPECT_EQ(w.t->FindPath(std::string(kDressing) + "/TrigerObj"), nullptr);
        ASSERT_TRUE(w.ReadToEnd());

        // Now the machine opens its keypad.
        w.t.Tap(std::string(kDressing) + "/Washing");
        w.t.Run(0.5);
        EXPECT_TRUE(w.Active(kKeypad));
    }
}

TEST(Stage8, TheMachineWithNothingSelectedAsksForTheAgentsAndUsesNothing) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    TakeFromShelf(w, "senzai");
    TapMachine(w);
    EXPECT_NE(w.SerifText().find("回す前に"), std::string::npos);
    EXPECT_FALSE(InBar(w, "senzai").empty());
    EXPECT_FALSE(Script(w).isSenzai);
    EXPECT_TRUE(w.t->FindPath(std::string(kDressing) + "/TrigerObj"));
}

TEST(Stage8, TheRightSettingsStartTheWashAndPutTheMoveButtonsOutOfReach) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    FillTheMachine(w);
    w.t.Tap(std::string(kDressing) + "/Washing");
    w.t.Run(0.5);
    ASSERT_TRUE(w.Active(kKeypad));
    w.ClearSounds();
    for (auto [key, turns] : {std::pair{1, 4}, {2, 5}, {3, 5}, {4, 2}, {5, 0}}) {
        for (int i = 0; i < turns; ++i) {
            w.t.Tap(std::string(kKeypad) + "/key" + std::to_string(key));
            w.t.Run(0.25);
        }
    }
    EXPECT_EQ(w.Played("denshi_btn"), 16);
    w.t.Run(1.2);
    EXPECT_FALSE(w.Active("UI/UpWindow"));
    EXPECT_NE(w.SerifText().find("洗濯機が動きだした"), std::string::npos);
    EXPECT_FLOAT_EQ(w.t.Object("UI/MoveArea").transform().localPosition.x, -9990);
    EXPECT_TRUE(w.Active("UI/Blocker"));
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage8_Mini1");
}

TEST(Stage8, ABlockEndWithSendMoveMiniLeavesForTheClockBeforeTheStageClearRow) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    Stage8& s = Script(w);
    s.SendMoveMini();
    TapMachine(w);
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(s.isMoveMini);
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage8_Mini1");
}

}  // namespace
}  // namespace soramine::stagetest
