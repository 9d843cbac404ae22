// The named-message contract between the core and the chapter scripts: who receives, in which
// order, what a missing receiver does, and the order of messages around a row and a block end.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "core/GameController.h"
#include "core/ScreenController.h"
#include "tests/core/CoreWorld.h"

namespace soramine::coretest {
namespace {

using ::testing::ElementsAre;

constexpr const char* kSheet =
    "ノベル1,,,,,,最初の行,,\n"
    ",,,,,event:BreadEvent,パンの匂いがする。,,\n"
    ",,,,,event:NoSuchOperation,誰もいない。,,\n"
    ",,,,,,台所へ行こう。,,\n"
    "終了,,,,,,,,\n"
    "クリア,,,,,,これで終わりだ。,,\n"
    "ステージクリア,,,,,,,,\n";

StageSetup SceneSetup(const std::string& scene, int stageNo) {
    StageSetup setup;
    setup.scene = scene;
    setup.stageNo = stageNo;
    setup.sheet = kSheet;
    // The window is taken out of the UI and the controller's reference to it is nulled in the same
    // setup, so the controller is not left naming an object that is gone.
    setup.controllerFields = {{"ChapterWindow", nullptr}};
    setup.uiOverrides = {{"ChapterWindow", {{"remove", true}}}};
    return setup;
}

TEST(StageProtocolTest, RowsEventsAndTheBlockEndArriveInOrderAndTriggersActAtTheNextRow) {
    CoreWorld w;
    StageSetup setup = SceneSetup("Stage1", 1);
    // The default script is left out because the two tagged ones below bring their own STAGE1
    // object.
    setup.withScript = false;
    setup.extraObjects = {{{"name", "STAGE1"},
                           {"components",
                            {{{"type", "TestStageScript"}, {"tag", "first"}, {"clearOnEscape", false}},
                             {{"type", "TestStageScript"}, {"tag", "second"}, {"clearOnEscape", false}}}}}};
    w.Start(setup);
    w.controller().SerifShow("ノベル1");
    ASSERT_TRUE(w.ReadToEnd());
    // Row 1 is announced before its event is sent, so the flag set by BreadEvent is first acted on
    // at row 2. Each script finishes its handler, trigger line included, before the next one gets
    // the same message. The block end carries 4, one past the last shown row.
    EXPECT_THAT(w.journal().lines, ElementsAre("first SerifShowNowrow 0", "second SerifShowNowrow 0",  //
                                               "first SerifShowNowrow 1", "second SerifShowNowrow 1",  //
                                               "first BreadEvent", "second BreadEvent",                //
                                               "first SerifShowNowrow 2", "first bread trigger at row",
                                               "second SerifShowNowrow 2", "second bread trigger at row",  //
                                               "first SerifShowNowrow 3", "second SerifShowNowrow 3",      //
                                               "first SerifShowFinishrow 4", "second SerifShowFinishrow 4"));
    // The misspelt event reached no one and the row was still shown.
    EXPECT_TRUE(w.t.WasSent("STAGE1", "NoSuchOperation"));
}

TEST(StageProtocolTest, AHandlerWithoutAParameterStillReceivesTheBlockEnd) {
    CoreWorld w;
    StageSetup setup = SceneSetup("Stage13_Mini2", 13);
    setup.withScript = false;
    setup.extraObjects = {{{"name", "STAGE13_MINI1"}, {"components", {{{"type", "NoArgStageScript"}}}}}};
    w.Start(setup);
    w.controller().SerifShow("ノベル1");
    ASSERT_TRUE(w.ReadToEnd());
    // The script has an operation for the block end only, so rows and BreadEvent leave no line
    // here. The one entry shows that the row number sent along does not keep a handler without
    // parameters from being called.
    EXPECT_THAT(w.journal().lines, ElementsAre("STAGE13_MINI1 SerifShowFinishrow()"));
}

TEST(StageProtocolTest, InAMiniGameSceneEventsGoToTheMiniGameObjectOnlyWhenItExists) {
    {
        CoreWorld w;
        StageSetup setup = SceneSetup("Stage5_Mini1", 5);
        setup.scriptObject = "STAGE5_MINI1";
        w.Start(setup);
        w.controller().SerifShow("ノベル1");
        ASSERT_TRUE(w.ReadToEnd());
        // The journal proves delivery, while WasSent looks at what was addressed to a name, so the
        // pair rules out a second copy sent to STAGE5.
        EXPECT_EQ(w.journal().Count("STAGE5_MINI1 BreadEvent"), 1);
        EXPECT_FALSE(w.t.WasSent("STAGE5", "BreadEvent"));
    }
    {
        CoreWorld w;
        StageSetup setup = SceneSetup("Stage5_Mini1", 5);
        setup.withScript = false;
        w.Start(setup);
        w.controller().SerifShow("ノベル1");
        ASSERT_TRUE(w.ReadToEnd());
        EXPECT_FALSE(w.t.WasSent("STAGE5_MINI1", "BreadEvent"));
        // The missing object changes the target of sheet events only; the block end is still
        // addressed to it.
        EXPECT_TRUE(w.t.WasSent("STAGE5_MINI1", "SerifShowFinishrow"));
    }
}

TEST(StageProtocolTest, TheClearRowSendsEscapeClearEventAndNoBlockEnd) {
    CoreWorld w;
    StageSetup setup = SceneSetup("Stage1", 1);
    w.Start(setup);
    // With this off the handler records the message but does not call OnStageClearEvent, so the
    // window checked below is seen as the clear row itself left it.
    w.t.Get<TestStageScript>("STAGE1").clearOnEscape = false;
    w.controller().SerifShow("クリア");
    w.t.Run(0.3);
    w.t.Tap("UI/SerifArea");
    EXPECT_EQ(w.journal().Count("STAGE1 EscapeClearEvent"), 1);
    EXPECT_TRUE(w.SerifOpen());
    // The extra second gives a late block end time to turn up before its absence is checked.
    w.t.Run(1.0);
    EXPECT_FALSE(w.t.WasSent("STAGE1", "SerifShowFinishrow"));
}

TEST(StageProtocolTest, MessagesToAMissingScriptAreDropped) {
    CoreWorld w;
    StageSetup setup = SceneSetup("Stage1", 1);
    setup.withScript = false;
    w.Start(setup);
    w.controller().MoveBtnShow();
    w.controller().SerifShow("ノベル1");
    ASSERT_TRUE(w.ReadToEnd());
    w.screen().ScreenMove(2);
    w.t.Run(0.7);
    // Both messages count as sent although nothing received them, which is what the empty journal
    // confirms.
    EXPECT_TRUE(w.t.WasSent("STAGE1", "SerifShowFinishrow"));
    EXPECT_TRUE(w.t.WasSent("STAGE1", "TranceMoveComplete"));
    EXPECT_TRUE(w.journal().lines.empty());
}

}  // namespace
}  // namespace soramine::coretest
