// The shape every room stage script shares, on a stand-in stage of the family: start-up music and
// routines, the one-shot delay, the clear to the result, and the script-kept number locks.
#include "stages/StageScript.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/object/ClassRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "stages/LockWheels.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

// A member of the family as the later chapters use it: an alarm, a start-up move that freezes
// the item bar, a lock whose success comes a second later, and the result as its clear.
class ProbeStage : public StageScript {
    ENG_COMPONENT(ProbeStage)
public:
    static void Describe(eng::ClassBuilder<ProbeStage>& c) {
        // The names given to Op are the strings that SendMessage uses, so a sheet event or a test
        // reaches the methods through them.
        c.Inherit<StageScript>().Op("Sendalerm", &ProbeStage::Sendalerm).Op("Check", &ProbeStage::Check);
    }
    ProbeStage()
        : StageScript(
              StageShape{.music = "stage_sub",
                         .locationMove = LocationMovePlan{.delay = 0.1f, .view = 2, .freezeItems = true},
                         .locationMoveAtStart = true,
                         .alarmAtStart = true}) {
        // The trigger watches the flag itself. Sendalerm just sets it, and the action runs at the
        // next row message, which also clears it.
        OnTrigger(TriggerAt::NextRow, isSendalerm, [this] { ++alarmsSilenced; });
    }

    bool isSendalerm = false;
    int alarmsSilenced = 0;
    int successes = 0;
    bool solved = false;

    void Sendalerm() { isSendalerm = true; }
    // A true value arms the delayed success. A false one does not disarm it but still restarts the
    // timing, as the delay test below shows.
    void Check() { RestartDelay(solved); }

protected:
    // Counting calls, where a real stage would act on the solved lock, lets a test see a success
    // that comes twice.
    void OnDelayElapsed() override { ++successes; }
};

// A stage whose start-up move only a sheet event starts.
class SentOnlyStage : public StageScript {
    ENG_COMPONENT(SentOnlyStage)
public:
    // No operations of its own: the LocationMove and EscapeClearEvent messages sent to this stage
    // are handled by what it inherits.
    static void Describe(eng::ClassBuilder<SentOnlyStage>& c) { c.Inherit<StageScript>(); }
    // The move is planned but locationMoveAtStart is not set, so it waits for its message.
    // clearScene makes the clear lead to another scene instead of the result.
    SentOnlyStage()
        : StageScript(StageShape{.music = "stage_sub2",
                                 .clearScene = "Stage1_Mini1",
                                 .locationMove = LocationMovePlan{.delay = 0.1f, .view = 5, .fade = true}}) {}
};

// Builds on the shared templates and overrides what differs. The chapter window is removed from
// the UI and the controller's reference to it is set to null; the two overrides belong together,
// or the reference would point at a missing object.
nlohmann::json Scene(const std::string& script, int stageNo) {
    // The script object and the controller's StageName share this name, and the tests use it as
    // the message target, for example "STAGE5" for stage 5.
    const std::string name = "STAGE" + std::to_string(stageNo);
    return {{"objects",
             {{{"name", "Main Camera"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}}}}},
              {{"template", "StageController"},
               {"overrides",
                {{"GameController",
                  {{"components",
                    {{{"type", "GameController"},
                      {"StageNo", stageNo},
                      {"StageName", name},
                      {"ChapterWindow", nullptr}}}}}}}}},
              {{"template", "StageUI"},
               {"overrides",
                {{"ChapterWindow", {{"remove", true}}},
                 {"Screen/Screen_01", {{"children", {{{"name", "電池"}}}}}}}}},
              {{"name", "EventSystem"}, {"components", {{{"type", "EventSystem"}}}}},
              {{"name", "Hiddenbox"},
               {"active", false},
               {"children", {{{"template", "ItemIcon"}, {"name", "電池"}}}}},
              {{"name", name},
               {"components",
                {{{"type", script},
                  {"gamecontroller", "Controller/GameController"},
                  {"itemcontroller", "Controller/ItemController"},
                  {"serifcontroller", "Controller/SerifController"}}}}}}}};
}

struct Probe {
    StageWorld w{"ノベル1,,,,,,一行目,,\n終了,,,,,,,,\n"};
    Probe(const std::string& script, int stageNo, const std::string& scene) {
        // The scene names its script by class, so both classes have to be registered before the
        // load.
        w.world().classes().Register<ProbeStage>();
        w.world().classes().Register<SentOnlyStage>();
        w.t.Load(Scene(script, stageNo).dump(), scene);
        // One frame has already run when a test receives the Probe; timings counted from the start
        // have to include it.
        w.t.Step();
    }
    ScreenController& screen() { return w.t.Get<ScreenController>("UI/Screen"); }
};

TEST(StageFamily, StartPlaysTheMusicRingsTheAlarmAndMovesToItsView) {
    Probe p("ProbeStage", 5, "Stage5");
    // Three frames in total, about 0.05 s, is less than the 0.1 s delay of the move, so the view
    // is still 0 below.
    p.w.t.Step(2);
    EXPECT_EQ(p.w.Played("stage_sub"), 1);
    EXPECT_FLOAT_EQ(p.w.sound().volumeBGM.vol, 0.5f);
    EXPECT_EQ(p.screen().now_screen, 0);
    ItemController& items = p.w.t.Get<ItemController>("Controller/ItemController");
    items.ItemGet(&p.w.t.Object("UI/Screen/Screen_01/電池"));  // an icon in the bar, to see it frozen
    // Brings the time to about 0.15 s, past the delay: the view changes and the item bar freezes
    // together.
    p.w.t.Run(0.1);
    EXPECT_EQ(p.screen().now_screen, 2);
    EXPECT_FALSE(p.w.t.Get<eng::Button>("UI/Itembox/box0/電池").interactable());

    // About 2.85 s after the start the alarm is still silent. The next 0.25 s leads to about 3.1
    // s, so the alarm has to ring between the two.
    p.w.t.Run(2.7);
    EXPECT_EQ(p.w.Played("st5_alerm"), 0);
    p.w.t.Run(0.25);
    EXPECT_EQ(p.w.Played("st5_alerm"), 1);
    EXPECT_FLOAT_EQ(p.w.sound().volumeSE.vol, 0.2f);
}

TEST(StageFamily, ASentOnlyMoveWaitsForItsSheetEvent) {
    Probe p("SentOnlyStage", 14, "Stage14");
    // Ten times the planned delay passes without a move, which shows that the wait is for the
    // message and not for time.
    p.w.t.Run(1.0);
    EXPECT_EQ(p.screen().now_screen, 0);
    p.w.world().SendMessage("STAGE14", "LocationMove");
    p.w.t.Run(1.0);
    EXPECT_EQ(p.screen().now_screen, 5);
}

TEST(StageFamily, ANextRowFlagActsAtTheFollowingRowOnce) {
    Probe p("ProbeStage", 5, "Stage5");
    ProbeStage& stage = p.w.t.Get<ProbeStage>("STAGE5");
    // A row message that comes before the flag is set does nothing and is not remembered.
    p.w.world().SendMessage("STAGE5", "SerifShowNowrow", eng::Arg{3});
    EXPECT_EQ(stage.alarmsSilenced, 0);
    p.w.world().SendMessage("STAGE5", "Sendalerm");
    p.w.world().SendMessage("STAGE5", "SerifShowFinishrow", eng::Arg{4});
    EXPECT_EQ(stage.alarmsSilenced, 0);  // a row flag, not a block-end flag
    // The first row after the flag runs the action and clears the flag, so row 6 finds nothing to
    // do and the count stays at 1.
    p.w.world().SendMessage("STAGE5", "SerifShowNowrow", eng::Arg{5});
    p.w.world().SendMessage("STAGE5", "SerifShowNowrow", eng::Arg{6});
    EXPECT_EQ(stage.alarmsSilenced, 1);
    EXPECT_FALSE(stage.isSendalerm);
}

TEST(StageFamily, TheDelayedSuccessComesOnceASecondAfterTheLastCheck) {
    Probe p("ProbeStage", 5, "Stage5");
    ProbeStage& stage = p.w.t.Get<ProbeStage>("STAGE5");
    stage.solved = true;
    stage.Check();
    p.w.t.Run(0.5);
    stage.solved = false;
    // Restarts the one-second delay at 0.5 s.
    stage.Check();  // turned away again: the armed success still comes, timed from this check
    // Now 1.4 s after the first check but 0.9 s after the second. No success yet means the time is
    // counted from the second; 0.2 s more completes it.
    p.w.t.Run(0.9);
    EXPECT_EQ(stage.successes, 0);
    p.w.t.Run(0.2);
    EXPECT_EQ(stage.successes, 1);
    // The delay disarms itself when it fires, so the two further seconds add no second success.
    EXPECT_FALSE(stage.isadtime);
    p.w.t.Run(2.0);
    EXPECT_EQ(stage.successes, 1);
}

// ProbeStage names no clearScene, so the clear message is recorded as progress and leads to the
// result window.
TEST(StageFamily, AResultStageRecordsTheClearAndPlaysTheResult) {
    Probe p("ProbeStage", 6, "Stage6");
    p.w.world().SendMessage("STAGE6", "EscapeClearEvent");
    p.w.t.Step(2);
    EXPECT_EQ(p.w.StageClearFlag(6), 1);
    // The music is turned down from its starting 0.5 so that the result sound stands out over it.
    EXPECT_FLOAT_EQ(p.w.sound().volumeBGM.vol, 0.1f);
    EXPECT_EQ(p.w.Played("result"), 1);
    // The window opens after a delay, so it is checked later than the flag and the sound.
    p.w.t.Run(1.5);
    EXPECT_TRUE(p.w.Active("UI/ResultWindow"));
}

TEST(StageFamily, AMiniGameStageHandsOverInsteadOfClearing) {
    Probe p("SentOnlyStage", 1, "Stage1");
    p.w.world().SendMessage("STAGE1", "EscapeClearEvent");
    // The blocker is up as soon as the message returns, before a frame has run, so taps cannot
    // reach the stage while the scene changes.
    EXPECT_TRUE(p.w.Active("UI/Blocker"));
    p.w.t.Run(1.5);
    EXPECT_EQ(p.w.world().activeSceneName(), "Stage1_Mini1");
    // The flag still holds 9 and not the 1 that a clear writes: handing over to the mini game does
    // not count as clearing the stage.
    EXPECT_EQ(p.w.StageClearFlag(1), 9);
}

struct WheelCase {
    std::vector<int> before;
    // Index of the wheel to turn. The cases include -1 and 2, one step outside a two-wheel lock at
    // either end, and both must leave the lock unchanged.
    int cell;
    // How many digits the wheel has, so the highest is positions - 1: with 9 positions an 8 turns
    // to 0, with 10 a 9 does.
    int positions;
    int turnedTo;  // -1: nothing changes
    std::vector<int> after;
};

class LockWheelsTest : public ::testing::TestWithParam<WheelCase> {};

TEST_P(LockWheelsTest, TurnsOneWheelAndShowsItsDigit) {
    const WheelCase& c = GetParam();
    StageWorld w;
    w.t.Load(R"({"objects": [{"name": "d0", "components": [{"type": "Image", "sprite": "old"}]},
                             {"name": "d1", "components": [{"type": "Image", "sprite": "old"}]}]})");
    std::vector<std::string> sprites{"n0", "n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8", "n9"};
    std::vector<eng::Ref<eng::GameObject>> images{&w.t.Object("d0"), &w.t.Object("d1")};
    std::vector<int> nums = c.before;
    // The return value is the new digit, or -1 if no wheel turned. For {0, 4}, cell 1 and 10
    // positions it is 5, and nums becomes {0, 5}.
    EXPECT_EQ(TurnLockWheel(nums, sprites, images, c.cell, c.positions), c.turnedTo);
    EXPECT_EQ(nums, c.after);
    for (int i = 0; i < 2; ++i) {
        // Only the turned wheel may change its picture: in that same case d1 shows "n5" while d0
        // keeps "old".
        const bool turned = c.turnedTo >= 0 && i == c.cell;
        EXPECT_EQ(w.t.Get<eng::Image>(i == 0 ? "d0" : "d1").sprite(), turned ? sprites[c.turnedTo] : "old");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LockWheelsTest,
                         ::testing::Values(WheelCase{{0, 4}, 1, 10, 5, {0, 5}},
                                           WheelCase{{9, 4}, 0, 10, 0, {0, 4}},   // wraps
                                           WheelCase{{8, 4}, 0, 9, 0, {0, 4}},    // a nine-position wheel
                                           WheelCase{{0, 4}, 2, 10, -1, {0, 4}},  // no such wheel
                                           WheelCase{{0, 4}, -1, 10, -1, {0, 4}}),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(LockWheels, ALockShowsOnlyItsExactCombination) {
    EXPECT_TRUE(LockShows({1, 0, 5, 1}, {1, 0, 5, 1}));
    EXPECT_FALSE(LockShows({1, 0, 5, 2}, {1, 0, 5, 1}));
    // A different length is a mismatch, even though the three digits present agree with the start
    // of the combination.
    EXPECT_FALSE(LockShows({1, 0, 5}, {1, 0, 5, 1}));
}

}  // namespace
}  // namespace soramine::stagetest
