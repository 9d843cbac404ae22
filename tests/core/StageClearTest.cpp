// The end of a chapter and the ways out of a stage scene: the recorded clear, the result
// window's timed reveal, and every route to the next scene with the buttons that start them.
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/FadeManager.h"
#include "progress/QueryManager.h"
#include "tests/core/CoreWorld.h"

namespace soramine::coretest {
namespace {

constexpr const char* kSheet = "ノベル1,,,,,,最初の行,,\n終了,,,,,,,,\n";

// Builds the common setup for one scene and chapter number. The two are passed separately because
// the scene name need not contain the number, as with AfterStory. Tests alter the returned setup
// before starting the world.
StageSetup SceneSetup(const std::string& scene, int stageNo) {
    StageSetup setup;
    setup.scene = scene;
    setup.stageNo = stageNo;
    setup.sheet = kSheet;
    setup.controllerFields = {{"ChapterWindow", nullptr}};
    setup.uiOverrides = {{"ChapterWindow", {{"remove", true}}}};
    return setup;
}

// A path that doesn't exist counts as not visible. A false result therefore doesn't prove that the
// object is there and hidden.
bool Visible(CoreWorld& w, const std::string& path) {
    eng::GameObject* object = w.world().FindPath(path);
    return object && object->activeInHierarchy();
}

// Stages count from 1 and the flag list from 0. A cleared stage reads 1, and one not cleared reads
// 9 rather than 0.
int Cleared(CoreWorld& w, int stage) {
    return QueryManager::Instance(w.world()).GetAllStageClearFlg()[stage - 1];
}

TEST(StageClearTest, TheClearIsRecordedAndTheResultWindowRevealsItsNextButtonAfterTwoSeconds) {
    CoreWorld w;
    w.Start(SceneSetup("Stage2", 2));
    auto& window = w.t.Get<eng::Image>("UI/ResultWindow");
    // The clear is recorded, the window opened and the header buttons hidden within this call, so
    // all of that is checked before time moves on.
    w.controller().OnStageClearEvent();
    EXPECT_EQ(Cleared(w, 2), 1);
    EXPECT_EQ(Cleared(w, 3), 9);
    EXPECT_TRUE(w.t.Logged("OnStageClearEvent"));
    EXPECT_TRUE(Visible(w, "UI/ResultWindow"));
    EXPECT_FALSE(Visible(w, "UI/ResultWindow/NextBtn"));
    EXPECT_FALSE(Visible(w, "UI/UIHeader/MenuBtn"));
    EXPECT_FALSE(Visible(w, "UI/UIHeader/HintBtn"));

    // The window fades in evenly over one second: about 0.5 opaque after half a second, and
    // exactly 1 by 1.05 seconds.
    w.t.Run(0.5);
    EXPECT_NEAR(window.color().a, 0.5f, 0.05f);
    w.t.Run(0.55);
    EXPECT_EQ(window.color().a, 1);
    // The checks stand on both sides of the two-second mark: nothing is revealed at 1.85 seconds,
    // and the button and all eight parts are out at 2.05.
    w.t.Run(0.8);
    EXPECT_FALSE(Visible(w, "UI/ResultWindow/NextBtn"));
    EXPECT_FALSE(Visible(w, "UI/ResultWindow/Part0"));
    w.t.Run(0.2);
    EXPECT_TRUE(Visible(w, "UI/ResultWindow/NextBtn"));
    for (int part = 0; part <= 7; ++part) {
        EXPECT_TRUE(Visible(w, "UI/ResultWindow/Part" + std::to_string(part))) << part;
    }
}

struct RevealCase {
    const char* scene;
    int shortStoryFlag;
    bool part6;
    bool part7;
};

class RevealPartsTest : public ::testing::TestWithParam<RevealCase> {};

TEST_P(RevealPartsTest, TheAfterStoryPartsFollowTheSceneAndTheStoredFlag) {
    const RevealCase& c = GetParam();
    CoreWorld w;
    w.Start(SceneSetup(c.scene, 7));
    // Only the value 1 is written to the store. A case with 9 leaves the store untouched and
    // relies on its initial value.
    if (c.shortStoryFlag == 1) {
        ASSERT_TRUE(QueryManager::Instance(w.world()).SetshortStoryFlg(7));
    }
    w.controller().OnStageClearEvent();
    w.t.Run(2.1);
    EXPECT_TRUE(Visible(w, "UI/ResultWindow/Part5"));
    EXPECT_EQ(Visible(w, "UI/ResultWindow/Part6"), c.part6);
    EXPECT_EQ(Visible(w, "UI/ResultWindow/Part7"), c.part7);
}

// The two parts follow different conditions. Part6 depends on the scene alone and is missing in
// AfterStory, while Part7 depends on the flag alone and is missing once it is 1.
INSTANTIATE_TEST_SUITE_P(Cases, RevealPartsTest,
                         ::testing::Values(RevealCase{"Stage7_Mini1", 9, true, true},
                                           RevealCase{"Stage7_Mini1", 1, true, false},
                                           RevealCase{"AfterStory", 9, false, true},
                                           RevealCase{"AfterStory", 1, false, false}));

TEST(StageClearTest, AResultWindowWithFewerPartsSkipsTheMissingOnes) {
    CoreWorld w;
    StageSetup setup = SceneSetup("AfterStory", 7);
    // The list given to the controller is cut to two entries while the other part objects stay in
    // the UI. The reveal must get past the short list and still show the button, and the unlisted
    // Part7 stays hidden.
    setup.controllerFields["ResultWindowParts"] = {"UI/ResultWindow/Part0", "UI/ResultWindow/Part1"};
    w.Start(setup);
    w.controller().OnStageClearEvent();
    w.t.Run(2.1);
    EXPECT_TRUE(Visible(w, "UI/ResultWindow/NextBtn"));
    EXPECT_TRUE(Visible(w, "UI/ResultWindow/Part1"));
    EXPECT_FALSE(Visible(w, "UI/ResultWindow/Part7"));
}

TEST(StageClearTest, TheAfterClearRevealWritesNoProgress) {
    CoreWorld w;
    w.Start(SceneSetup("Stage4", 4));
    w.controller().OnStageAfterClearEvent();
    w.t.Run(2.1);
    EXPECT_TRUE(Visible(w, "UI/ResultWindow/NextBtn"));
    // 9 means the stage is still not cleared, although the same window and button were revealed as
    // after a real clear.
    EXPECT_EQ(Cleared(w, 4), 9);
    EXPECT_TRUE(w.t.Logged("OnStageAfterClearEvent"));
}

TEST(StageClearTest, AClearInASceneWithoutResultWindowOnlyRecordsItAndLogs) {
    CoreWorld w;
    StageSetup setup = SceneSetup("Stage2", 2);
    // Only the controller's reference is taken away. The clear must still be stored before the
    // missing window ends the sequence.
    setup.controllerFields["ResultWindow"] = nullptr;
    w.Start(setup);
    w.controller().OnStageClearEvent();
    w.t.Run(2.1);
    EXPECT_EQ(Cleared(w, 2), 1);
    EXPECT_FALSE(Visible(w, "UI/ResultWindow"));
    EXPECT_TRUE(w.t.Logged("no ResultWindow"));
    EXPECT_TRUE(w.SceneLoads().empty());
}

struct NextCase {
    int stageNo;
    bool interstitial;
};

class NextStageTest : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextStageTest, TheNextButtonLoadsTheNextChapterOnceAndAsksForAnInterstitialAfterChapterThree) {
    const NextCase& c = GetParam();
    CoreWorld w;
    StageSetup setup = SceneSetup("Stage" + std::to_string(c.stageNo), c.stageNo);
    setup.extraObjects = {{{"name", "AFTERSTORY"}}};
    w.Start(setup);
    w.controller().OnStageClearEvent();
    w.t.Run(2.1);
    w.t.Tap("UI/ResultWindow/NextBtn");
    // The flag is decided by the tap, before the next scene loads. Chapters 1 to 3 leave it false
    // and chapter 4 sets it.
    EXPECT_EQ(FadeManager::Instance(w.world()).isInterstitial, c.interstitial);
    EXPECT_FALSE(w.t.Get<eng::Button>("UI/ResultWindow/NextBtn").enabled());
    EXPECT_EQ(w.world().FindPath("AFTERSTORY"), nullptr);
    w.t.Run(0.3);
    w.t.Tap("UI/ResultWindow/NextBtn");  // a second tap during the transition
    w.t.Run(1.0);
    ASSERT_EQ(w.SceneLoads().size(), 1u);
    EXPECT_EQ(w.SceneLoads()[0], "Stage" + std::to_string(c.stageNo + 1));
    // Runs on past the first load, so that a late second load caused by the extra tap would be
    // counted.
    w.t.Run(1.5);
    EXPECT_EQ(w.SceneLoads().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Chapters, NextStageTest,
                         ::testing::Values(NextCase{1, false}, NextCase{2, false}, NextCase{3, false},
                                           NextCase{4, true}));

TEST(StageClearTest, ANextChapterWithoutASceneGivesTheNextButtonBack) {
    CoreWorld w;
    w.Start(SceneSetup("Stage6", 6));
    w.controller().OnStageClearEvent();
    w.t.Run(2.1);
    w.t.Tap("UI/ResultWindow/NextBtn");
    auto& next = w.t.Get<eng::Button>("UI/ResultWindow/NextBtn");
    EXPECT_FALSE(next.enabled());
    // The button comes back between 1.5 and 2.2 seconds after the tap. Releasing it earlier would
    // allow another tap while the failed transition is still running.
    w.t.Run(1.5);
    EXPECT_FALSE(next.enabled()) << "held while the screen is still dark";
    w.t.Run(0.7);
    EXPECT_TRUE(next.enabled());
    EXPECT_TRUE(w.t.Logged("シーンがありません: Stage7"));
    EXPECT_TRUE(w.SceneLoads().empty());
    EXPECT_EQ(w.world().activeSceneName(), "Stage6");
}

// One way out of a scene. The route is a pointer to a GameController method, so a single test body
// can call each of them and compare the scene that loads.
struct RouteCase {
    const char* name;
    const char* scene;
    int stageNo;
    void (GameController::*route)();
    const char* arrival;
    int interstitial;  // -1: the route leaves the flag as the scene start set it
    bool removesAfterStory;
};

class RouteTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteTest, EachRouteLoadsItsSceneAfterTheOneSecondTransition) {
    const RouteCase& c = GetParam();
    CoreWorld w;
    StageSetup setup = SceneSetup(c.scene, c.stageNo);
    setup.extraObjects = {{{"name", "AFTERSTORY"}}};
    w.Start(setup);
    FadeManager& fade = FadeManager::Instance(w.world());
    // Set to true beforehand, so the route that expects 0 has to clear the flag itself.
    fade.isInterstitial = true;
    (w.controller().*c.route)();
    w.t.Step();
    EXPECT_EQ(w.world().FindPath("AFTERSTORY") == nullptr, c.removesAfterStory);
    if (c.interstitial >= 0) {
        EXPECT_EQ(fade.isInterstitial, c.interstitial == 1);
    }
    // Just over 0.9 seconds in, nothing may have loaded, and 0.2 seconds later exactly one scene
    // must have. This holds every route to the same one-second transition.
    w.t.Run(0.9);
    EXPECT_TRUE(w.SceneLoads().empty());
    w.t.Run(0.2);
    ASSERT_EQ(w.SceneLoads().size(), 1u);
    EXPECT_EQ(w.SceneLoads()[0], c.arrival);
}

// The arrival depends on the chapter number: from 3 the escape routes stay at Stage3, from 4 the
// after-story goes on to Stage5, and from 2 the mini-game route opens Stage3_Mini1.
INSTANTIATE_TEST_SUITE_P(
    Routes, RouteTest,
    ::testing::Values(RouteCase{"NextEscapeStage", "Stage3_Mini1", 3, &GameController::NextEscapeStage,
                                "Stage3", -1, false},
                      RouteCase{"OnStageClearEventToEscape", "Stage3_Mini1", 3,
                                &GameController::OnStageClearEventToEscape, "Stage3", -1, false},
                      RouteCase{"After_to_NextStage", "AfterStory", 4, &GameController::After_to_NextStage,
                                "Stage5", 0, false},
                      RouteCase{"NextMinigameStage", "Stage2", 2, &GameController::NextMinigameStage,
                                "Stage3_Mini1", 1, true},
                      RouteCase{"GoTitle", "Stage2", 2, &GameController::GoTitle, "TitleScene", -1, true},
                      RouteCase{"GoStageSelect", "Stage2", 2, &GameController::GoStageSelect,
                                "StageSelectScene", -1, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(StageClearTest, AnOpeningMiniGameWonLeadsIntoItsRoomWithoutRecordingTheClear) {
    CoreWorld w;
    w.Start(SceneSetup("Stage3_Mini1", 3));
    w.controller().OnStageClearEventToEscape();
    EXPECT_FALSE(w.t.Get<eng::Button>("UI/ResultWindow/NextBtn").enabled());
    w.t.Run(1.1);
    EXPECT_EQ(w.world().activeSceneName(), "Stage3");
    // The mini-game is only the first half of chapter 3, so its flag must still read 9 once the
    // room has loaded.
    EXPECT_EQ(Cleared(w, 3), 9);
}

TEST(StageClearTest, TheMenusTitleButtonLeavesOnceAndDisablesBothExits) {
    CoreWorld w;
    w.Start(SceneSetup("Stage2", 2));
    w.t.Tap("UI/UIHeader/MenuBtn");
    ASSERT_TRUE(Visible(w, "UI/MenuWindow"));
    w.t.Tap("UI/MenuWindow/homebtn");
    EXPECT_FALSE(w.t.Get<eng::Button>("UI/MenuWindow/homebtn").enabled());
    EXPECT_FALSE(w.t.Get<eng::Button>("UI/MenuWindow/stageselectbtn").enabled());
    w.t.Run(0.3);
    // Tries the other exit while the first is under way. One load, of TitleScene, shows that the
    // first choice stands.
    w.t.Tap("UI/MenuWindow/stageselectbtn");
    w.t.Run(1.0);
    ASSERT_EQ(w.SceneLoads().size(), 1u);
    EXPECT_EQ(w.SceneLoads()[0], "TitleScene");
}

TEST(StageClearTest, TheOpeningsClearRowLoadsChapterOneAndShowsNoResultWindow) {
    CoreWorld w;
    StageSetup setup = SceneSetup("OpeningScene", 1);
    // The clear row comes straight after the only dialogue line, so the tap that closes the line
    // also runs the clear.
    setup.sheet = "ノベル1,,,,,,ある朝のこと。,,\nステージクリア,,,,,,,,\n";
    w.Start(setup);
    w.t.Step();
    ASSERT_TRUE(w.SerifOpen());
    w.t.Run(0.3);
    w.t.Tap("UI/SerifArea");
    EXPECT_FALSE(w.SerifOpen());
    EXPECT_FALSE(Visible(w, "UI/ResultWindow"));
    EXPECT_FALSE(w.t.WasSent("STAGE1", "EscapeClearEvent"));
    // Chapter 1 is recorded as cleared even though no result window opens and the stage script is
    // not sent EscapeClearEvent.
    EXPECT_EQ(Cleared(w, 1), 1);
    w.t.Run(1.1);
    ASSERT_EQ(w.SceneLoads().size(), 1u);
    EXPECT_EQ(w.SceneLoads()[0], "Stage1");
}

}  // namespace
}  // namespace soramine::coretest
