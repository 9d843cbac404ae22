// One small chapter played end to end through real taps: the chapter card, the first block with
// an event, a move, an item picked up, selected, enlarged and used, a block with a wait row and
// the clear row, the result window's timed reveal, and the progress row in SQLite.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/QueryManager.h"
#include "tests/core/CoreWorld.h"

namespace soramine::coretest {
namespace {

class ChapterPlayTest : public ::testing::Test {
protected:
    bool Visible(const std::string& path) {
        eng::GameObject* object = w.world().FindPath(path);
        return object && object->activeInHierarchy();
    }
    bool Shows(const std::string& fragment) {
        return w.SerifOpen() && w.SerifText().find(fragment) != std::string::npos;
    }
    // A tap, then long enough for the 0.2 s input pause and the text to type out.
    void TapAndSettle(const std::string& path, double seconds = 0.6) {
        w.t.Tap(path);
        w.t.Run(seconds);
    }
    std::string Label(const std::string& path) { return w.t.Get<eng::Text>(path).text(); }

    CoreWorld w;
};

TEST_F(ChapterPlayTest, ChapterOnePlaysFromItsCardToItsRecordedClear) {
    w.LoadFixtureScene("Stage1", "STAGE1");
    w.t.Step();
    EXPECT_EQ(Label("UI/ChapterWindow/note/title"), "彼女のいない朝");
    EXPECT_EQ(Label("UI/UIHeader/ChapterWindow/Text"), "STAGE. 1 彼女のいない朝");

    // The card: one tap once it has faded in, then the first block.
    w.t.Run(2.6);
    w.t.Tap("UI/ChapterWindow/bg");
    w.t.Run(1.2);
    ASSERT_EQ(w.world().FindPath("UI/ChapterWindow"), nullptr);
    ASSERT_TRUE(Shows("目覚ましより先に目が覚めた。"));
    EXPECT_FALSE(Visible("UI/MoveArea/RightBtn"));

    // The first block: its event sets the script's trigger, acted on at the next row.
    TapAndSettle("UI/SerifArea");
    EXPECT_TRUE(Shows("台所からパンの匂いはしない。"));
    TapAndSettle("UI/SerifArea");
    EXPECT_TRUE(Shows("「…何か食べよう」"));
    TapAndSettle("UI/SerifArea");
    EXPECT_FALSE(w.SerifOpen());
    EXPECT_THAT((std::vector<std::string>{"STAGE1 SerifShowNowrow 0", "STAGE1 SerifShowNowrow 1",
                                          "STAGE1 BreadEvent", "STAGE1 SerifShowNowrow 2",
                                          "STAGE1 bread trigger at row", "STAGE1 SerifShowFinishrow 3"}),
                ::testing::ElementsAreArray(w.journal().lines));
    EXPECT_TRUE(w.controller().isSinarioEnd);
    EXPECT_TRUE(Visible("UI/MoveArea/RightBtn"));
    EXPECT_TRUE(Visible("UI/MoveArea/LeftBtn"));

    // The bread: picked up into the first box, with its close-up and its block.
    TapAndSettle("UI/Screen/Screen_01/パン");
    ASSERT_NE(w.world().FindPath("UI/Itembox/box0/パン"), nullptr);
    EXPECT_EQ(w.world().FindPath("UI/Screen/Screen_01/パン"), nullptr);
    EXPECT_TRUE(Visible("UI/UpWindow/パン_item"));
    EXPECT_TRUE(Shows("食パンを手に入れた。"));
    TapAndSettle("UI/SerifArea", 0.3);
    EXPECT_FALSE(w.SerifOpen());
    TapAndSettle("UI/UpWindow/closebtn", 0.3);
    EXPECT_FALSE(Visible("UI/UpWindow"));
    EXPECT_TRUE(Visible("UI/MoveArea/RightBtn"));

    // Selected, enlarged with its description, deselected, selected again.
    const std::string icon = "UI/Itembox/box0/パン";
    TapAndSettle(icon, 0.3);
    EXPECT_EQ(w.t.Get<eng::Image>("UI/Itembox/box0").sprite(), "ui/box_on");
    TapAndSettle(icon);
    EXPECT_TRUE(Visible("UI/UpWindow/パン_item"));
    EXPECT_TRUE(Shows("袋に入った食パンだ。"));
    TapAndSettle("UI/SerifArea");
    EXPECT_TRUE(Shows("一枚だけ残っている。"));
    TapAndSettle("UI/SerifArea", 0.3);
    TapAndSettle("UI/UpWindow/closebtn", 0.3);
    TapAndSettle(icon, 0.3);
    EXPECT_EQ(w.t.Get<eng::Image>("UI/Itembox/box0").sprite(), "ui/box_off");
    EXPECT_FALSE(w.items().ItemFocusObj);
    TapAndSettle(icon, 0.3);
    ASSERT_TRUE(w.items().ItemFocusObj);
    EXPECT_EQ(w.items().ItemFocusObj->name(), "パン");

    // A move to the other half of the living room.
    TapAndSettle("UI/MoveArea/RightBtn", 0.4);
    EXPECT_EQ(w.screen().now_screen, 1);
    EXPECT_EQ(Label("UI/UIHeader/RoomName/Text"), "リビング2");
    EXPECT_EQ(w.t.Object("UI/Screen/Screen_02").transform().localPosition, (eng::Vec3{0, 0, 10}));

    // The bread used on the toaster: the last block, with a wait row, ends the chapter.
    TapAndSettle("UI/Screen/Screen_02/Toaster");
    EXPECT_EQ(w.world().FindPath("UI/Itembox/box0/パン"), nullptr);
    EXPECT_TRUE(Shows("パンをトースターに入れた。"));
    w.t.Tap("UI/SerifArea");
    w.t.Run(0.5);
    EXPECT_FALSE(w.SerifOpen());  // the wait row hides the window for a second
    w.t.Run(0.8);
    EXPECT_TRUE(Shows("チン、と音がした。"));
    TapAndSettle("UI/SerifArea");
    EXPECT_TRUE(Shows("これで朝ごはんにしよう。"));
    EXPECT_EQ(QueryManager::Instance(w.world()).GetAllStageClearFlg()[0], 9);
    w.t.Tap("UI/SerifArea");

    // The clear: recorded at once, the result window's next button two seconds later.
    EXPECT_EQ(w.journal().Count("STAGE1 EscapeClearEvent"), 1);
    EXPECT_EQ(QueryManager::Instance(w.world()).GetAllStageClearFlg()[0], 1);
    EXPECT_TRUE(Visible("UI/ResultWindow"));
    EXPECT_FALSE(Visible("UI/UIHeader/MenuBtn"));
    w.t.Run(1.0);
    EXPECT_EQ(Label("UI/ResultWindow/UI_ResultBase/StageNum"), "01");
    EXPECT_EQ(Label("UI/ResultWindow/NextBtn/NEXT TITLE"), "Chapter.02.彼女のお見舞い");
    EXPECT_FALSE(Visible("UI/ResultWindow/NextBtn"));
    w.t.Run(1.1);
    EXPECT_TRUE(Visible("UI/ResultWindow/NextBtn"));
    EXPECT_TRUE(Visible("UI/ResultWindow/Part7"));
    // The clear row ends the block without a block end: only the three earlier blocks reported one.
    EXPECT_EQ(w.t.CountSent("STAGE1", "SerifShowFinishrow"), 3);

    // On to chapter 2.
    w.t.Tap("UI/ResultWindow/NextBtn");
    w.t.Run(1.1);
    EXPECT_EQ(w.world().activeSceneName(), "Stage2");
}

}  // namespace
}  // namespace soramine::coretest
