// The stage game controller: how each kind of scene begins, where dialogue progress is sent,
// the tap debounce, the view shortcuts, the window toggles and the mute switch.
#include "core/GameController.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/AfterStory.h"
#include "flow/FadeManager.h"
#include "flow/MemoryScript.h"
#include "scenario/SerifController.h"
#include "tests/core/CoreWorld.h"

namespace soramine::coretest {
namespace {

// Builds a stage in a CoreWorld from a StageSetup, drives it with taps or direct calls, and lets
// simulated time pass through Step and Run. Results are read back from the UI tree, the
// controller's fields, the recorded messages with their target names, and the journal. SceneSetup
// hands the tests this one sheet, so row numbers in the expectations are indices into it. The
// parameterised suites build a new world for each case, so no state carries over from one scene
// name or move to the next.
constexpr const char* kSheet =
    "ノベル1,,,,,,最初の行,,\n"
    ",,,,,,二行目,,\n"
    "終了,,,,,,,,\n"
    "ミニスタートノベル1,,,,,,ミニゲームのあと,,\n"
    "終了,,,,,,,,\n"
    "二つ目,,,,,,次の場面,,\n"
    "終了,,,,,,,,\n";

// Without a chapter card unless asked: the card covers the whole screen until it is tapped away.
StageSetup SceneSetup(const std::string& scene, int stageNo, bool withCard = false) {
    StageSetup setup;
    setup.scene = scene;
    setup.stageNo = stageNo;
    // The sheet has seven rows counted from 0: its blocks start at rows 0, 3 and 5 and end at the
    // 終了 rows 2, 4 and 6. Adding or removing a row shifts the end row 6 and the count of 7 rows
    // that tests below expect.
    setup.sheet = kSheet;
    if (!withCard) {
        // The controller's reference and the UI object go together. Clearing just one would leave
        // the controller pointing at a removed card, or a card on screen that the controller does
        // not know about.
        setup.controllerFields = {{"ChapterWindow", nullptr}};
        setup.uiOverrides = {{"ChapterWindow", {{"remove", true}}}};
    }
    return setup;
}

// A missing object counts as inactive, so a false result does not tell a hidden object from a
// removed one. Tests that need the difference ask FindPath directly.
bool Active(CoreWorld& w, const std::string& path) {
    eng::GameObject* object = w.world().FindPath(path);
    return object && object->activeInHierarchy();
}

// ---------------------------------------------------------------- scene start

struct StartCase {
    const char* scene;
    int stageNo;
    // Whether the card object still exists one frame after the start. The set-up includes a card
    // in each case, so false means that starting the scene removed it.
    bool cardKept;
    // Looked at only when the card is kept. False with cardKept true is the Stage3 case: the card
    // itself stays and fades, but its note and background are already hidden.
    bool cardPartsShown;
    bool chapterHide;
    bool minigameFirst;
    bool interstitial;
};

class SceneStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(SceneStartTest, TheSceneNameDecidesCardAndInterstitial) {
    const StartCase& c = GetParam();
    CoreWorld w;
    w.Start(SceneSetup(c.scene, c.stageNo, true));
    // One frame passes before the checks, so that start-up work and the removal of an unwanted
    // card have taken effect.
    w.t.Step();
    GameController& gc = w.controller();
    EXPECT_EQ(w.world().FindPath("UI/ChapterWindow") != nullptr, c.cardKept);
    if (c.cardKept) {
        EXPECT_EQ(Active(w, "UI/ChapterWindow/note"), c.cardPartsShown);
        EXPECT_EQ(Active(w, "UI/ChapterWindow/bg"), c.cardPartsShown);
        EXPECT_FALSE(Active(w, "UI/ChapterWindow/StartBtn"));
    }
    EXPECT_EQ(gc.isChapterHide, c.chapterHide);
    EXPECT_EQ(gc.isMinigameFirest, c.minigameFirst);
    EXPECT_EQ(FadeManager::Instance(w.world()).isInterstitial, c.interstitial);
    EXPECT_TRUE(gc.isSerifLoad);
    EXPECT_EQ(gc.MoveArea.get(), w.world().FindPath("UI/MoveArea"));
    EXPECT_EQ(gc.RoomNameObj.get(), w.world().FindPath("UI/UIHeader/RoomName"));
}

// The cases show that neither the number nor the suffix decides alone: Stage1 and Stage3 differ in
// showing the card's parts, Stage3_Mini1 keeps its card while Stage1_Mini1 loses it, and
// Stage5_Mini1 asks for the interstitial without a card.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneStartTest,
                         ::testing::Values(StartCase{"Stage1", 1, true, true, false, false, false},
                                           StartCase{"Stage3", 3, true, false, true, false, true},
                                           StartCase{"Stage22", 22, true, false, true, false, true},
                                           StartCase{"Stage3_Mini1", 3, true, true, false, true, false},
                                           StartCase{"Stage1_Mini1", 1, false, false, false, false, false},
                                           StartCase{"Stage5_Mini1", 5, false, false, false, false, true},
                                           StartCase{"Stage13_Mini2", 13, false, false, false, false, true},
                                           StartCase{"OpeningScene", 1, false, false, false, false, false}),
                         [](const auto& param) { return std::string(param.param.scene); });

TEST(GameControllerTest, ACardlessRoomFadesTheCardOverTwoSecondsThenOpensWithItsMiniStartBlock) {
    CoreWorld w;
    w.Start(SceneSetup("Stage3", 3, true));
    // This pointer is valid only while the card exists, which is why the existence check after the
    // first second is an ASSERT placed before the colour is read.
    auto* card = w.world().FindPath("UI/ChapterWindow")->GetComponent<eng::Image>();
    w.t.Run(1.0);
    ASSERT_NE(w.world().FindPath("UI/ChapterWindow"), nullptr);
    // Halfway through a two-second fade the alpha is 1 - 1.0 / 2 = 0.5; the tolerance absorbs
    // frame rounding.
    EXPECT_NEAR(card->color().a, 0.5f, 0.05f);
    w.t.Run(1.1);
    EXPECT_EQ(w.world().FindPath("UI/ChapterWindow"), nullptr);
    EXPECT_FALSE(w.SerifOpen());
    // The card is gone at 2.1 s with the dialogue still closed, and by 2.55 s the block is open.
    // That leaves room for a pause of about half a second after the fade.
    w.t.Run(0.45);
    EXPECT_TRUE(w.SerifOpen());
    EXPECT_NE(w.SerifText().find("ミニゲームのあと"), std::string::npos);
}

TEST(GameControllerTest, TheOpeningStartsItsFirstBlockAtOnceAndReportsNothing) {
    CoreWorld w;
    // The card is requested here, yet the first block must be open after a single frame, so this
    // scene does not wait for a card tap or a fade.
    StageSetup setup = SceneSetup("OpeningScene", 1, true);
    w.Start(setup);
    w.t.Step();
    EXPECT_TRUE(w.SerifOpen());
    EXPECT_NE(w.SerifText().find("最初の行"), std::string::npos);
    EXPECT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(w.t.WasSent("STAGE1", "SerifShowFinishrow"));
    // The flag stays false although the block was read to its end. In the ordinary and mini-game
    // scenes of FinishRoutingTest the same reading sets it.
    EXPECT_FALSE(w.controller().isSinarioEnd);
}

TEST(GameControllerTest, TheAfterStorySceneTakesItsChapterFromTheAfterStoryObject) {
    CoreWorld w;
    StageSetup setup = SceneSetup("AfterStory", 9, true);
    // These two fields deliberately disagree with the AfterStory object's 9. If the controller
    // kept its own values, the checks below would see 1 and STAGE1.
    setup.controllerFields["StageNo"] = 1;
    setup.controllerFields["StageName"] = "STAGE1";
    setup.withScript = false;
    setup.extraObjects = {
        {{"name", "AFTERSTORY"}, {"components", {{{"type", "AfterStory"}, {"AfterStoryNo", 9}}}}}};
    // Load is used in place of Start so that MemoryScript can be attached before the test's first
    // Step, after which its notification flag is checked.
    w.Load(setup);
    auto* memory = w.t.Object("Main Camera").AddComponent<MemoryScript>();
    w.t.Step();
    GameController& gc = w.controller();
    EXPECT_EQ(gc.StageNo, 9);
    EXPECT_EQ(gc.StageName, "STAGE9");
    EXPECT_EQ(gc.afterstory.get(), w.world().Find("AFTERSTORY")->GetComponent<AfterStory>());
    // The chapter's own sheet was read, and the memory card was told the dialogue is ready.
    EXPECT_TRUE(w.t.Logged("res === 7 rows"));
    EXPECT_TRUE(memory->isShowNotification);
    w.t.Step();
    EXPECT_EQ(w.world().FindPath("UI/ChapterWindow"), nullptr);
    EXPECT_FALSE(w.SerifOpen());
}

TEST(GameControllerTest, AMiniGameSceneThatDoesNotOpenAChapterStartsNoBlock) {
    CoreWorld w;
    StageSetup setup = SceneSetup("Stage1_Mini1", 1);
    setup.scriptObject = "STAGE1_MINI1";
    w.Start(setup);
    // Three seconds is longer than the 2.55 s in which a fading card gives way to its block, so a
    // delayed start would show up here as well.
    w.t.Run(3.0);
    EXPECT_FALSE(w.SerifOpen());
    EXPECT_FALSE(w.t.WasSent("STAGE1_MINI1", "SerifShowNowrow"));
}

// ---------------------------------------------------------------- dialogue progress

TEST(GameControllerTest, ShowingABlockTwiceStillReportsItsEndOnce) {
    CoreWorld w;
    w.Start(SceneSetup("Stage1", 1));
    // The second call comes while the first showing is still open. If each call added its own end
    // handler, reading the block once would report the end twice.
    w.controller().SerifShow("二つ目");
    w.controller().SerifShow("二つ目");
    EXPECT_TRUE(w.ReadToEnd());
    EXPECT_EQ(w.t.CountSent("STAGE1", "SerifShowFinishrow"), 1);
    // The number is the row of the block's closing 終了: 二つ目 starts at row 5 and ends at row 6.
    EXPECT_EQ(w.journal().Count("STAGE1 SerifShowFinishrow 6"), 1);
    // A free line after the block reports nothing.
    const int rowsShown = w.t.CountSent("STAGE1", "SerifShowNowrow");
    // The free text does not come from the sheet and has no row number, so both counters must stay
    // where the block left them, even though the same window opens and is read through.
    w.controller().SerifCommonShow("鍵がかかっている。");
    EXPECT_TRUE(w.SerifOpen());
    EXPECT_TRUE(w.ReadToEnd());
    EXPECT_EQ(w.t.CountSent("STAGE1", "SerifShowFinishrow"), 1);
    EXPECT_EQ(w.t.CountSent("STAGE1", "SerifShowNowrow"), rowsShown);
}

struct FinishCase {
    const char* scene;
    int stageNo;
    const char* firstTarget;
    // Target for block ends after the first one. It differs from firstTarget only for
    // Stage5_Mini1, where the first end goes to the mini-game's script and the next to the room's.
    const char* secondTarget;
};

class FinishRoutingTest : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishRoutingTest, FirstAndLaterBlockEndsGoWhereTheSceneSays) {
    const FinishCase& c = GetParam();
    CoreWorld w;
    StageSetup setup = SceneSetup(c.scene, c.stageNo);
    // No stage script is created, since the test looks at the recorded target names and not at a
    // receiver's reaction.
    setup.withScript = false;
    w.Start(setup);
    w.controller().SerifShow("ノベル1");
    ASSERT_TRUE(w.ReadToEnd());
    ASSERT_EQ(w.t.CountSent(c.firstTarget, "SerifShowFinishrow"), 1);
    // Clearing the records makes the second count start from zero. Without it, scenes that use one
    // target for both ends would count 2.
    w.t.ClearRecords();
    w.controller().SerifShow("二つ目");
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_EQ(w.t.CountSent(c.secondTarget, "SerifShowFinishrow"), 1);
    EXPECT_TRUE(w.controller().isSinarioEnd);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FinishRoutingTest,
                         ::testing::Values(FinishCase{"Stage1", 1, "STAGE1", "STAGE1"},
                                           FinishCase{"Stage5_Mini1", 5, "STAGE5_MINI1", "STAGE5"},
                                           FinishCase{"Stage22_Mini1", 22, "STAGE22_MINI1", "STAGE22_MINI1"}),
                         [](const auto& param) { return std::string(param.param.scene); });

struct NowCase {
    const char* scene;
    const char* target;
};

class NowRoutingTest : public ::testing::TestWithParam<NowCase> {};

TEST_P(NowRoutingTest, EachShownRowIsReportedToTheScenesScript) {
    CoreWorld w;
    StageSetup setup = SceneSetup(GetParam().scene, 4);
    setup.withScript = false;
    w.Start(setup);
    // Drops whatever was sent while the scene started, so the size check proves that showing the
    // block sends exactly one message, and sends it before SerifShow returns.
    w.t.ClearRecords();
    w.controller().SerifShow("ノベル1");
    ASSERT_EQ(w.t.messages().size(), 1u);
    EXPECT_EQ(w.t.messages()[0].target, GetParam().target);
    EXPECT_EQ(w.t.messages()[0].op, "SerifShowNowrow");
    // The argument is the sheet row of the line shown; ノベル1 begins at row 0.
    EXPECT_EQ(std::get<int>(w.t.messages()[0].arg), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, NowRoutingTest,
                         ::testing::Values(NowCase{"Stage4", "STAGE4"},
                                           NowCase{"Stage4_Mini1", "STAGE4_MINI1"},
                                           NowCase{"AfterStory", "AFTERSTORY"}),
                         [](const auto& param) { return std::string(param.param.scene); });

TEST(GameControllerTest, TheFirstBlockOfARoomShowsTheMoveButtonsBeforeItsEndIsReported) {
    CoreWorld w;
    w.Start(SceneSetup("Stage1", 1));
    auto& script = w.t.Get<TestStageScript>("STAGE1");
    bool buttonsAtEnd = false;
    // The state is sampled inside the script's finish callback. Checking after ReadToEnd could not
    // tell whether the buttons came before or after the report, and a script that hides them on
    // finish relies on them coming first.
    script.onFinish = [&] { buttonsAtEnd = Active(w, "UI/MoveArea/RightBtn") && w.screen().isMoveBtnEnable; };
    w.controller().SerifShow("ノベル1");
    EXPECT_FALSE(Active(w, "UI/MoveArea/RightBtn"));
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_TRUE(buttonsAtEnd);

    // Later block ends leave the buttons to the scripts.
    w.controller().MoveBtnHide();
    w.controller().SerifShow("二つ目");
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(Active(w, "UI/MoveArea/RightBtn"));
    EXPECT_FALSE(w.screen().isMoveBtnEnable);
}

// ---------------------------------------------------------------- taps and shortcuts

TEST(GameControllerTest, ATapOnARoomObjectSwitchesInputOffForAFifthOfASecond) {
    CoreWorld w;
    StageSetup setup = SceneSetup("Stage1", 1);
    auto roomObject = [](const char* name, int x) {
        return nlohmann::json{
            {"name", name},
            {"position", {x, 200}},
            {"components",
             {{{"type", "BoxCollider2D"}, {"size", {120, 120}}},
              {{"type", "TestRoomObject"}},
              {{"type", "EventTrigger"},
               {"pointerClick",
                {{{"target", std::string("UI/Screen/Screen_01/") + name}, {"op", "OnTap"}}}}}}}};
    };
    setup.uiOverrides["Screen/Screen_01"] = {
        {"children", {roomObject("Clock", -150), roomObject("Mirror", 150)}}};
    w.Start(setup);

    w.t.Tap("UI/Screen/Screen_01/Clock");
    EXPECT_FALSE(Active(w, "EventSystem"));
    // The second tap falls 0.1 s into the 0.2 s pause and is lost, not queued: Mirror has still
    // been tapped only once at the end. The next wait brings the total to 0.3 s, past the pause.
    w.t.Run(0.1);
    w.t.Tap("UI/Screen/Screen_01/Mirror");
    EXPECT_EQ(w.journal().Count("Mirror tapped"), 0);
    w.t.Run(0.2);
    EXPECT_TRUE(Active(w, "EventSystem"));
    w.t.Tap("UI/Screen/Screen_01/Mirror");
    EXPECT_EQ(w.journal().Count("Clock tapped"), 1);
    EXPECT_EQ(w.journal().Count("Mirror tapped"), 1);
}

struct LocationCase {
    int from;
    const char* move;
    int to;
};

class LocationMoveTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(LocationMoveTest, MovesRelativeToTheCurrentViewOrToANumberedView) {
    const LocationCase& c = GetParam();
    CoreWorld w;
    w.Start(SceneSetup("Stage1", 1));
    // Sets the starting view directly, so a case can begin at 7 without walking there.
    w.screen().now_screen = c.from;
    w.controller().LocationMove(c.move);
    EXPECT_EQ(w.screen().now_screen, c.to);
}

// Moves work within groups of views: left stops at 0 and at 2, right stops at 5, and 6 and 7 lead
// to each other. Center returns from 1 to 0 but leaves 2 alone. A number jumps straight to that
// view, while words, an empty string, 9 and -1 change nothing.
INSTANTIATE_TEST_SUITE_P(Moves, LocationMoveTest,
                         ::testing::Values(LocationCase{0, "left", 0}, LocationCase{3, "left", 2},
                                           LocationCase{7, "left", 6}, LocationCase{2, "left", 2},
                                           LocationCase{0, "right", 1}, LocationCase{6, "right", 7},
                                           LocationCase{5, "right", 5}, LocationCase{1, "center", 0},
                                           LocationCase{2, "center", 2}, LocationCase{0, "4", 4},
                                           LocationCase{0, "four", 0}, LocationCase{0, "", 0},
                                           LocationCase{0, "9", 0}, LocationCase{0, "-1", 0}));

TEST(GameControllerTest, TheOneShotTimerRaisesOnceAfterItsSeconds) {
    CoreWorld w;
    w.Start(SceneSetup("Stage1", 1));
    GameController& gc = w.controller();
    int raised = 0;
    eng::SubscriberKey key;
    // The address of the local counter serves merely as a unique identity for the subscription.
    key.owner = &raised;
    gc.CompleteCoroutineHandler.Add(key, nullptr, [&] { ++raised; });
    ASSERT_TRUE(gc.StartRoutine("CoroutineTimer", eng::Arg{0.2f}));
    // The timer is set to 0.2 s, so it must be silent at 0.15 s and have fired by 0.25 s. The
    // further half second would expose a timer that repeats.
    w.t.Run(0.15);
    EXPECT_EQ(raised, 0);
    w.t.Run(0.1);
    EXPECT_EQ(raised, 1);
    w.t.Run(0.5);
    EXPECT_EQ(raised, 1);
}

TEST(GameControllerTest, FreezingTheRoomClosesTheCloseUpAndSwitchesMovesAndTapsOff) {
    CoreWorld w;
    StageSetup setup = SceneSetup("Stage1", 1);
    setup.uiOverrides["Screen/Screen_01"] = {
        {"children",
         {{{"name", "Clock"}, {"components", {{{"type", "BoxCollider2D"}, {"size", {100, 100}}}}}}}}};
    w.Start(setup);
    w.screen().MoveBtnLoad();
    // Opens the close-up window without naming a picture; null is accepted here.
    w.items().UpWindowOpen(nullptr);
    w.controller().EscapeStageClearEvent();
    EXPECT_FALSE(w.items().isItemWindowEnable);
    EXPECT_FALSE(Active(w, "UI/UpWindow"));
    EXPECT_FALSE(w.screen().isMoveBtnEnable);
    EXPECT_FALSE(Active(w, "UI/MoveArea/RightBtn"));
    // The collider itself is switched off, so room objects stay untappable after the close-up that
    // covered them has gone.
    EXPECT_FALSE(w.t.Get<eng::BoxCollider2D>("UI/Screen/Screen_01/Clock").enabled());
}

// ---------------------------------------------------------------- windows and sound

TEST(GameControllerTest, HeaderButtonsOpenTheMenuAndHintWindowsAndTheirCloseButtonsShutThem) {
    CoreWorld w;
    w.Start(SceneSetup("Stage1", 1));
    // The taps in this test follow one another without a wait, so these buttons must not switch
    // input off the way a tap on a room object does.
    w.t.Tap("UI/UIHeader/MenuBtn");
    EXPECT_TRUE(Active(w, "UI/MenuWindow"));
    w.t.Tap("UI/MenuWindow/closebtn");
    EXPECT_FALSE(Active(w, "UI/MenuWindow"));
    w.t.Tap("UI/UIHeader/HintBtn");
    EXPECT_TRUE(Active(w, "UI/HintWindow"));
    w.t.Tap("UI/HintWindow/closebtn");
    EXPECT_FALSE(Active(w, "UI/HintWindow"));
}

TEST(GameControllerTest, TheSoundButtonShowsTheStoredSettingAndEachTapFlipsAndStoresIt) {
    CoreWorld w;
    w.Start(SceneSetup("Stage1", 1));
    auto& image = w.t.Get<eng::Image>("UI/UIHeader/SoundBtn");
    // A missing key counts as sound on, and starting the scene does not write a default.
    EXPECT_FALSE(w.settings().HasKey("MUTESETTING"));
    EXPECT_EQ(image.sprite(), "ui/sound_on");

    w.t.Tap("UI/UIHeader/SoundBtn");
    EXPECT_EQ(image.sprite(), "ui/sound_off");
    // The stored word describes the mute, not the sound: ON goes with the sound_off picture and a
    // paused SoundManager.
    EXPECT_EQ(w.settings().GetString("MUTESETTING"), "ON");
    EXPECT_TRUE(SoundManager::Instance(w.world()).isPause);
    // A second Settings object reads the file again, which proves the tap saved to disk and did
    // not just change the value in memory.
    eng::Settings reread(w.settings().file(), w.world().log());
    reread.Load();
    EXPECT_EQ(reread.GetString("MUTESETTING"), "ON");

    w.t.Run(0.3);
    w.t.Tap("UI/UIHeader/SoundBtn");
    EXPECT_EQ(image.sprite(), "ui/sound_on");
    EXPECT_EQ(w.settings().GetString("MUTESETTING"), "OFF");
    EXPECT_FALSE(SoundManager::Instance(w.world()).isPause);
}

TEST(GameControllerTest, AStoredMuteIsSeenAndHeardInTheNextSceneAndOneTapUndoesIt) {
    CoreWorld w;
    // Must come before Start, because the button's picture and the paused sound are expected as
    // soon as the scene has started.
    w.settings().SetString("MUTESETTING", "ON");
    w.Start(SceneSetup("Stage1", 1));
    EXPECT_EQ(w.t.Get<eng::Image>("UI/UIHeader/SoundBtn").sprite(), "ui/sound_off");
    EXPECT_TRUE(SoundManager::Instance(w.world()).isPause);

    // The first tap has to flip the stored state. A controller that began from a default of
    // unmuted would store ON again and need a second tap.
    w.t.Tap("UI/UIHeader/SoundBtn");
    EXPECT_EQ(w.t.Get<eng::Image>("UI/UIHeader/SoundBtn").sprite(), "ui/sound_on");
    EXPECT_EQ(w.settings().GetString("MUTESETTING"), "OFF");
    EXPECT_FALSE(SoundManager::Instance(w.world()).isPause);
}

}  // namespace
}  // namespace soramine::coretest
