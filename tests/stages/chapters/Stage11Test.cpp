// Chapter 11's room played on its own scene and sheet: it opens in her hospital room with no way
// out, she fades from the bed at the line after SendUP, the pill case stays covered until the bag
// has been read, and a block end that both uncovers and empties the case leaves it open and empty.
#include "stages/chapters/Stage11.h"

#include <gtest/gtest.h>

#include "core/ScreenController.h"
#include "stages/objects/hospital/MedicineView.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kWoman = "UI/Screen/Screen_07/Woman";
constexpr const char* kCase = "UI/UpWindow/Medicine_up";
constexpr const char* kCover = "UI/UpWindow/Medicine_up/Block";

Stage11& Script(StageWorld& w) {
    return w.t.Get<Stage11>("STAGE11");
}

TEST(Stage11, OpensInHerRoomWithNoWayOutAndSheLeavesAfterSendUP) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage11");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub"), 1);
    w.t.Run(0.2);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 6);
    EXPECT_FALSE(w.Active("UI/MoveArea"));
    CloseChapterCard(w);
    ASSERT_TRUE(TapUntilShown(w, "すぐ戻るから"));
    EXPECT_TRUE(Script(w).isWakeUp);
    EXPECT_TRUE(w.Active(kWoman));
    ASSERT_TRUE(TapUntilShown(w, "手を振って"));
    EXPECT_FALSE(Script(w).isWakeUp);
    // 0.03 a frame: gone in about half a second, and removed with it.
    w.t.Run(1.0);
    EXPECT_EQ(w.t->FindPath(kWoman), nullptr);
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(w.Active("UI/MoveArea"));
    // A faded move (none is offered here) would hide the move buttons as well.
    ScreenController& screen = w.t.Get<ScreenController>("UI/Screen");
    screen.now_screen = 0;
    screen.MoveBtnLoad();
    ASSERT_TRUE(w.t.Object("UI/MoveArea/RightBtn").activeSelf());
    Script(w).TranceMoveComplete();
    EXPECT_FALSE(screen.isMoveBtnEnable);
    for (const char* button : {"LeftBtn", "RightBtn", "BottomBtn"})
        EXPECT_FALSE(w.t.Object(std::string("UI/MoveArea/") + button).activeSelf()) << button;
}

TEST(Stage11, TheCaseStaysCoveredUntilTheBagHasBeenRead) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage11");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_TRUE(w.t.Object(kCover).activeSelf());
    w.t.Tap("UI/Screen/Screen_07/薬");
    w.t.Run(0.5);
    EXPECT_TRUE(w.Active("UI/Itembox/box0/薬"));
    EXPECT_NE(w.SerifText().find("説明書"), std::string::npos);
    EXPECT_TRUE(w.t.Object(kCover).activeSelf()) << "uncovered only at the block's end";
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(w.t.Object(kCover).activeSelf());
    EXPECT_FALSE(Script(w).isKusuriStart);
}

TEST(Stage11, ABlockEndThatUncoversAndEmptiesLeavesTheCaseOpenAndEmpty) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage11");
    w.t.Run(0.5);
    MedicineView& tray = w.t.Get<MedicineView>(kCase);
    w.t.Object("UI/UpWindow/Medicine_up/Kusuri1").SetActive(true);
    Stage11& s = Script(w);
    s.SendStart();
    s.SendYarinaoshi();
    s.SerifShowFinishrow(0);
    EXPECT_FALSE(s.isKusuriStart);
    EXPECT_FALSE(s.isYarinaosi);
    EXPECT_FALSE(w.t.Object(kCover).activeSelf());
    EXPECT_FALSE(w.t.Object("UI/UpWindow/Medicine_up/Kusuri1").activeSelf());
    EXPECT_EQ(tray.KusuriCnt, 0);
}

}  // namespace
}  // namespace soramine::stagetest
