// The dialogue runner in a stage scene, driven by real taps on its text window: one line per tap,
// the 0.2 s tap lock, typing skipped by a tap, wait rows, row events, end markers and free lines.
#include "scenario/SerifController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/text/TypeWriter.h"
#include "progress/QueryManager.h"
#include "tests/scenario/StageScene.h"

namespace soramine {
namespace {

using test::StageScene;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string Line(const std::string& text, const std::string& size = "20",
                 const std::string& color = "ffffff") {
    return "<size=" + size + "><color=" + color + ">" + text + "</color></size>";
}

const char* const kLong = "二行目はとても長い文なので打ち終わるまでに一秒ほどかかる。";

// Ragged on purpose: marker rows of one field, a text row without its size field.
const std::string kSheet = std::string(
                               "ノベル1,僕,地の文,,,,一行目,,\n"  // 0
                               ",,,,,event:SendKagi,") +
                           kLong + ",,\n" +                               // 1
                           "wait2,,,,,,,,\n"                              // 2
                           ",,,,,,三行目,,24\n"                           // 3
                           ",,,,,,四行目,ff0000\n"                        // 4
                           "終了\n"                                       // 5
                           "鍵正解,,,,,,鍵が開いた,,\n"                   // 6
                           "ステージクリア\n"                             // 7
                           "悪い,,,,,item_off,バッド,,\n"                 // 8
                           ",,,,,item_on,まだ続く,,\n"                    // 9
                           "バッドエンド,,,,,event:SendBad,おしまい,,\n"  // 10
                           "待ち,,,,,,待つ前,,\n"                         // 11
                           "wait少し,,,,,,,,\n"                           // 12
                           ",,,,,,待った後,,\n"                           // 13
                           "終了,,,,,,,,\n";                              // 14

StageScene::Options Stage1() {
    StageScene::Options o;
    o.sheet = kSheet;
    return o;
}

// A tap lands, then the 0.2 s lock and a short line's typing are over.
void TapAndSettle(StageScene& s) {
    s.TapWindow();
    s.t.Run(0.3);
}

TEST(SerifControllerTest, ABlockShowsOneLinePerTapWithItsStyleAndEvents) {
    StageScene s(Stage1());
    s.Begin();
    EXPECT_TRUE(s.controller().isSerifLoad);
    EXPECT_TRUE(s.t.Logged("res === 15 rows"));

    s.controller().SerifShow("ノベル1");
    // The first line is shown without a tap.
    EXPECT_TRUE(s.WindowOpen());
    EXPECT_EQ(s.Shown(), Line("一行目"));
    EXPECT_THAT(s.Rows("STAGE1", "SerifShowNowrow"), ElementsAre(0));
    s.t.Run(0.3);

    s.TapWindow();
    EXPECT_THAT(s.Rows("STAGE1", "SerifShowNowrow"), ElementsAre(0, 1));
    EXPECT_EQ(s.Shown(), Line(kLong));
    EXPECT_TRUE(s.t.WasSent("STAGE1", "SendKagi"));
    auto& writer = s.t.Get<eng::TypeWriter>("UI/SerifArea/Text");
    ASSERT_TRUE(writer.IsTyping());

    // Within 0.2 s a second tap reaches a disabled button: nothing, not even the skip.
    s.TapWindow();
    EXPECT_TRUE(writer.IsTyping());
    EXPECT_THAT(s.Rows("STAGE1", "SerifShowNowrow"), ElementsAre(0, 1));

    // After the lock a tap completes the line being typed and does not advance.
    s.t.Run(0.2);
    ASSERT_TRUE(writer.IsTyping());
    s.TapWindow();
    EXPECT_FALSE(writer.IsTyping());
    EXPECT_THAT(s.Rows("STAGE1", "SerifShowNowrow"), ElementsAre(0, 1));
    s.t.Run(0.3);

    // A wait row hides the window for its seconds, then the next line comes without a tap.
    TapAndSettle(s);
    EXPECT_THAT(s.Rows("STAGE1", "SerifShowNowrow"), ElementsAre(0, 1, 2));
    EXPECT_FALSE(s.WindowOpen());
    s.t.Run(1.5);
    EXPECT_FALSE(s.WindowOpen());
    s.t.Run(0.3);
    EXPECT_TRUE(s.WindowOpen());
    EXPECT_THAT(s.Rows("STAGE1", "SerifShowNowrow"), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(s.Shown(), Line("三行目", "24"));

    // Size 24 holds for the rest of the block; the colour changes from this row on.
    s.t.Run(0.3);
    TapAndSettle(s);
    EXPECT_EQ(s.Shown(), Line("四行目", "24", "ff0000"));
    EXPECT_THAT(s.Rows("STAGE1", "SerifShowFinishrow"), IsEmpty());

    // "終了" is not part of the block: the next tap ends it with its end row.
    TapAndSettle(s);
    EXPECT_FALSE(s.WindowOpen());
    EXPECT_THAT(s.Rows("STAGE1", "SerifShowFinishrow"), ElementsAre(5));
    EXPECT_THAT(s.Rows("STAGE1", "SerifShowNowrow"), ElementsAre(0, 1, 2, 3, 4));

    // The next block starts again at the default size and colour.
    s.controller().SerifShow("鍵正解");
    EXPECT_EQ(s.Shown(), Line("鍵が開いた"));
}

TEST(SerifControllerTest, ATapCountsOnlyOnceAFifthOfASecondHasPassedSinceTheLastOne) {
    struct Case {
        double after;  // seconds between the two taps (each tap takes two more frames)
        bool counted;
    };
    // Ten and twelve frames lie a frame either side of the lock's end (eleven would sit on it), so a
    // lock more than a frame longer or shorter fails.
    for (const Case c : {Case{0.1, false}, Case{10 / 60.0, false}, Case{12 / 60.0, true}, Case{0.25, true}}) {
        StageScene s(Stage1());
        s.Begin();
        s.controller().SerifShow("ノベル1");
        s.t.Run(0.3);
        s.TapWindow();  // on to the long line, which is still being typed below
        auto& writer = s.t.Get<eng::TypeWriter>("UI/SerifArea/Text");
        s.t.Run(c.after);
        ASSERT_TRUE(writer.IsTyping()) << c.after;
        s.TapWindow();
        EXPECT_EQ(!writer.IsTyping(), c.counted) << c.after;
    }
}

TEST(SerifControllerTest, StageClearFiresWhenItsRowIsReachedByATap) {
    StageScene s(Stage1());
    s.Begin();
    s.controller().SerifShow("鍵正解");
    s.t.Run(0.3);
    EXPECT_FALSE(s.t.WasSent("STAGE1", "EscapeClearEvent"));
    TapAndSettle(s);
    EXPECT_EQ(s.t.CountSent("STAGE1", "EscapeClearEvent"), 1);
    EXPECT_THAT(s.Rows("STAGE1", "SerifShowNowrow"), ElementsAre(6, 7));
    EXPECT_TRUE(s.t.Logged("kita? ===STAGE1"));
    EXPECT_EQ(s.Shown(), Line("鍵が開いた")) << "the marker is never typed";
}

TEST(SerifControllerTest, BadEndIsAnOrdinaryLastLineAndItemEventsGateTheBar) {
    StageScene s(Stage1());
    s.Begin();
    // A close-up is open, as when an item's description plays.
    eng::GameObject* closeUp = &s.t.Object("UI/UpWindow/bg");
    s.items().UpWindowOpen(closeUp);
    ASSERT_TRUE(s.items().isItemWindowEnable);
    eng::GameObject& closeBtn = s.t.Object("UI/UpWindow/closebtn");
    s.controller().isSinarioEnd = true;  // a later block: the controller leaves the move buttons alone

    s.controller().SerifShow("悪い");
    EXPECT_FALSE(closeBtn.activeSelf()) << "item_off hides the close button";
    EXPECT_TRUE(s.t.Logged("アイテムBox Upwindow Closeを無効にします"));
    s.t.Run(0.3);
    TapAndSettle(s);
    EXPECT_FALSE(closeBtn.activeSelf()) << "item_on changes nothing";
    EXPECT_TRUE(s.t.Logged("event_onがqueで呼ばれてる"));
    TapAndSettle(s);
    EXPECT_EQ(s.Shown(), Line("おしまい"));
    EXPECT_TRUE(s.t.WasSent("STAGE1", "SendBad"));

    TapAndSettle(s);
    EXPECT_THAT(s.Rows("STAGE1", "SerifShowFinishrow"), ElementsAre(11));
    EXPECT_TRUE(closeBtn.activeSelf()) << "the bar comes back when the queue runs out";
    EXPECT_TRUE(s.t.Logged("ItemAllInteractableYES"));
    EXPECT_FALSE(s.screen().isMoveBtnEnable) << "no moves while the close-up stays open";
}

TEST(SerifControllerTest, AMissingBlockEndsAtOnceWithRowZero) {
    StageScene s(Stage1());
    s.Begin();
    s.t.Object("UI/Blocker").SetActive(true);
    s.controller().SerifShow("ない");
    EXPECT_TRUE(s.t.Logged("CSVにないが見つかりません"));
    EXPECT_THAT(s.Rows("STAGE1", "SerifShowFinishrow"), ElementsAre(0));
    EXPECT_THAT(s.Rows("STAGE1", "SerifShowNowrow"), IsEmpty());
    EXPECT_FALSE(s.WindowOpen());
    EXPECT_FALSE(s.t.Object("UI/Blocker").activeSelf()) << "a block end hides the blocker";
}

TEST(SerifControllerTest, AFreeLineDropsTheBlockAndGivesTheMoveButtonsBack) {
    StageScene s(Stage1());
    s.Begin();
    s.controller().SerifShow("ノベル1");
    s.t.Run(0.3);
    s.controller().SerifCommonShow("鍵がかかっている");
    EXPECT_EQ(s.Shown(), "<size=20><color=#ffffff>鍵がかかっている</color></size>");
    EXPECT_THAT(s.Rows("STAGE1", "SerifShowNowrow"), ElementsAre(0, 1));
    EXPECT_TRUE(s.runner().isCommonShowMoveBtnShow);
    EXPECT_FALSE(s.screen().isMoveBtnEnable);

    s.t.Run(0.3);
    TapAndSettle(s);
    // The dropped block's end row comes with the completion; the block's other rows never show.
    EXPECT_THAT(s.Rows("STAGE1", "SerifShowFinishrow"), ElementsAre(5));
    EXPECT_FALSE(s.t.WasSent("STAGE1", "SendKagi"));
    EXPECT_FALSE(s.runner().isCommonShowMoveBtnShow);
    EXPECT_TRUE(s.screen().isMoveBtnEnable);
}

TEST(SerifControllerTest, AWaitWithoutANumberWaitsNoTime) {
    StageScene s(Stage1());
    s.Begin();
    s.controller().SerifShow("待ち");
    s.t.Run(0.3);
    s.TapWindow();
    EXPECT_TRUE(s.t.Logged("wait row \"wait少し\" has no whole number of seconds; waiting 0 s"));
    s.t.Step(2);
    EXPECT_TRUE(s.WindowOpen());
    EXPECT_EQ(s.Shown(), Line("待った後"));
    EXPECT_THAT(s.Rows("STAGE1", "SerifShowNowrow"), ElementsAre(11, 12, 13));
}

TEST(SerifControllerTest, TheArrowBobsForEver) {
    StageScene s(Stage1());
    s.Begin();  // the loop starts in this first frame: 0.6 s is 35 more
    eng::GameObject& arrow = s.t.Object("UI/SerifArea/SerifArrow");
    s.t.Step(35);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_NEAR(arrow.transform().localPosition.y, -27, 0.01) << pass;
        s.t.Step(36);
        EXPECT_NEAR(arrow.transform().localPosition.y, -12, 0.01) << pass;
        EXPECT_NEAR(arrow.transform().localPosition.x, 240, 0.01);
        s.t.Step(36);
    }
}

TEST(SerifControllerTest, AMissingSheetIsReadAsEmpty) {
    for (bool withPack : {false, true}) {
        StageScene::Options o;
        o.withPack = withPack;  // with a pack, but no "STAGE1" entry in it
        StageScene s(o);
        s.Begin();
        EXPECT_TRUE(s.t.Logged(withPack ? "SerifController: sheet \"STAGE1\" read as empty"
                                        : "SerifController: no asset pack; sheet \"STAGE1\" read as empty"));
        EXPECT_TRUE(s.controller().isSerifLoad) << "the controller still hears the sheet is ready";
        s.controller().SerifShow("ノベル1");
        EXPECT_THAT(s.Rows("STAGE1", "SerifShowFinishrow"), ElementsAre(0));
    }
}

// --- markers in mini-game, opening and after-story scenes ---

TEST(SerifControllerTest, MiniGameScenesAddressTheMiniGameObject) {
    StageScene::Options o;
    o.scene = "Stage5_Mini1";
    o.stageName = "STAGE5";
    o.stageNo = 5;
    o.scriptObjects = {"STAGE5", "STAGE5_MINI1"};
    o.sheet =
        "ミニ2,,,,,,二つ目,,\n"
        "ミニゲーム2クリア,,,,,,,,\n"
        "ミニ,,,,,event:SendMini,ミニの行,,\n"
        "ミニゲーム1クリア,,,,,,,,\n";
    StageScene s(o);
    s.Begin();
    QueryManager& store = QueryManager::Instance(s.t.world());

    // No "STAGE5_MINI2" in this scene: the marker only logs, the stage stays uncleared.
    s.controller().SerifShow("ミニ2");
    s.t.Run(0.3);
    TapAndSettle(s);
    EXPECT_TRUE(s.t.Logged("ミニゲーム2クリア: no object \"STAGE5_MINI2\" in the scene; nothing done"));
    EXPECT_FALSE(s.t.WasSent("STAGE5_MINI2", "EscapeClearEvent"));
    EXPECT_EQ(store.GetAllStageClearFlg()[4], 9);

    s.controller().SerifShow("ミニ");
    EXPECT_TRUE(s.t.WasSent("STAGE5_MINI1", "SendMini"));
    EXPECT_FALSE(s.t.WasSent("STAGE5", "SendMini"));
    s.t.Run(0.3);
    TapAndSettle(s);
    EXPECT_EQ(s.t.CountSent("STAGE5_MINI1", "EscapeClearEvent"), 1);
    EXPECT_EQ(store.GetAllStageClearFlg()[4], 1);
    EXPECT_TRUE(s.t.Logged("ミニゲーム1クリア"));
}

TEST(SerifControllerTest, TheOpeningClearsThroughTheController) {
    StageScene::Options o;
    o.scene = "OpeningScene";
    o.stageName = "OPENING";
    o.stageNo = 0;
    o.scriptObjects = {"OPENING"};
    o.sheet = "ノベル1,,,,,,はじまり,,\nステージクリア,,,,,,,,\n";
    StageScene s(o);
    s.Begin();
    // The opening plays its first block as soon as the sheet is loaded.
    EXPECT_EQ(s.Shown(), Line("はじまり"));
    s.t.Run(0.3);
    TapAndSettle(s);
    EXPECT_TRUE(s.t.Logged("OnStageClearEvent"));
    EXPECT_FALSE(s.t.WasSent("OPENING", "EscapeClearEvent"));
}

TEST(SerifControllerTest, TheAfterStoryClearTellsTheAfterStoryAndRecordsTheStage) {
    StageScene::Options o;
    o.scene = "AfterStory";
    o.stageName = "STAGE4";
    o.stageNo = 4;
    o.scriptObjects = {"STAGE4", "AFTERSTORY"};
    o.sheet = "アフターストーリー,,,,,,その後,,\nアフターストーリークリア,,,,,,,,\n";
    StageScene s(o);
    s.Begin();
    s.controller().SerifShow("アフターストーリー");
    s.t.Run(0.3);
    TapAndSettle(s);
    EXPECT_EQ(s.t.CountSent("AFTERSTORY", "AfterClearEvent"), 1);
    EXPECT_EQ(QueryManager::Instance(s.t.world()).GetAllStageClearFlg()[3], 1);
    EXPECT_FALSE(s.WindowOpen());
    EXPECT_TRUE(s.t.Logged("kita? ===STAGE4"));
}

}  // namespace
}  // namespace soramine
