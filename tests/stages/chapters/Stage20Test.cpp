// Chapter 20's room played on its own scene and sheet: his laptop slides in from the first slot of
// the bar, its buy button takes taps only once the screen is up, the code page only after the buy
// page's block, and 2-1-1-9 confirms the order a second later.
#include "stages/chapters/Stage20.h"

#include <gtest/gtest.h>

#include "core/GameController.h"
#include "core/ScreenController.h"
#include "engine/ui/Image.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kPc = "UI/UIHeader/PcLayer/PcUpWindow";
constexpr const char* kLaptop = "UI/Itembox/box0/パソコン";

Stage20& Script(StageWorld& w) {
    return w.t.Get<Stage20>("STAGE20");
}
std::string Part(const std::string& name) {
    return std::string(kPc) + "/" + name;
}
std::string Digit(int n) {
    return Part("TapArea/digit") + std::to_string(n);
}
bool TakesTaps(StageWorld& w, const std::string& path) {
    return w.t.Get<eng::Image>(path).raycastTarget();
}

// The opening read, then the laptop selected and opened; the screen has slid in.
void OpenTheLaptop(StageWorld& w) {
    w.Start("Stage20");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(0.3);
    w.t.Tap(kLaptop);
    w.t.Run(0.3);
    w.t.Tap(kLaptop);
    w.t.Run(0.6);
}

// The buy button pressed and its block read: the code page takes taps.
void ReachTheCode(StageWorld& w) {
    OpenTheLaptop(w);
    w.t.Tap(Part("BuyView"));
    w.t.Run(0.3);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(0.3);
}

void Turn(StageWorld& w, int n, int times) {
    for (int i = 0; i < times; ++i) {
        w.t.Tap(Digit(n));
        w.t.Run(0.25);
    }
}

TEST(Stage20, TheRoomStartsAtHomeUnderItsMusicAndStaysThere) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage20");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    w.t.Run(1.0);
    // LocationMove only comes from a sheet row, and no row of this chapter names it.
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 0);
    EXPECT_FALSE(w.Active(kPc));
    // Named anyway, it would go to her hospital room, which this flat does not have: nothing moves.
    Script(w).LocationMove();
    w.t.Run(0.5);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 0);
    EXPECT_TRUE(w.t.Logged("no view 6"));
    EXPECT_TRUE(w.Active("UI/Screen/Screen_01"));
}

TEST(Stage20, TheBuyButtonTakesTapsOnlyOnceTheScreenHasSlidIn) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage20");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(0.3);
    w.t.Tap(kLaptop);
    w.t.Run(0.3);
    w.t.Tap(kLaptop);
    w.t.Step(5);
    ASSERT_TRUE(w.Active(kPc));
    EXPECT_FALSE(TakesTaps(w, Part("BuyView")));
    // Pressed while it slides, it does nothing.
    w.t.Tap(Part("BuyView"));
    w.t.Step(2);
    EXPECT_TRUE(w.Active(Part("BuyView")));
    EXPECT_FALSE(w.Active(w.serifArea()));
    w.t.Run(0.6);
    EXPECT_TRUE(TakesTaps(w, Part("BuyView")));
    EXPECT_NEAR(w.t.Object(kPc).transform().localPosition.y, -170, 0.01);
}

TEST(Stage20, TheCodeTurnsOnlyAfterTheBuyPagesBlockAndWrapsFromNineToZero) {
    StageWorld w{StageWorld::GameData{}};
    OpenTheLaptop(w);
    w.ClearSounds();
    // Before the buy button: the digits lie under the buy page and do not turn.
    Script(w).LockNo1();
    w.t.Step();
    EXPECT_EQ(Script(w).Locknums[0], 0);
    EXPECT_EQ(w.Played("denshi_btn"), 0);

    w.t.Tap(Part("BuyView"));
    w.t.Run(0.3);
    EXPECT_FALSE(w.Active(Part("BuyView")));
    EXPECT_TRUE(Script(w).isPCView_syokai);
    EXPECT_NE(w.SerifText().find("注文ページ"), std::string::npos);
    // While the block is read the code page still takes no taps.
    EXPECT_FALSE(Script(w).CodeOpen());
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_TRUE(Script(w).CodeOpen());
    EXPECT_FALSE(Script(w).isSendPcray);

    w.t.Run(0.3);
    Turn(w, 1, 9);
    EXPECT_EQ(w.t.Get<eng::Image>(Digit(1)).sprite(), "digits/9");
    Turn(w, 1, 1);
    EXPECT_EQ(w.t.Get<eng::Image>(Digit(1)).sprite(), "digits/0");
    EXPECT_EQ(w.Played("denshi_btn"), 10);
    EXPECT_TRUE(w.t.Logged("Stage20 code 0 0 0 0"));
    // A wrong code: only the button sound.
    Turn(w, 2, 1);
    w.t.Run(1.5);
    EXPECT_FALSE(w.Active(Part("CompleteView")));
    EXPECT_EQ(w.Played("st10_login"), 0);
}

TEST(Stage20, TwoOneOneNineConfirmsTheOrderASecondLaterAndFreezesTheCode) {
    StageWorld w{StageWorld::GameData{}};
    ReachTheCode(w);
    Turn(w, 1, 2);
    Turn(w, 2, 1);
    Turn(w, 3, 1);
    Turn(w, 4, 9);
    ASSERT_TRUE(Script(w).isadtime);
    EXPECT_FALSE(w.Active(Part("CompleteView")));
    w.t.Run(0.9);
    EXPECT_TRUE(w.Active(Part("CompleteView")));
    EXPECT_FALSE(w.Active(Part("BaseView")));
    EXPECT_EQ(w.Played("st10_login"), 1);
    EXPECT_NE(w.SerifText().find("12月13日"), std::string::npos);
    EXPECT_FALSE(Script(w).CodeOpen());
    // The confirmed code no longer turns.
    w.ClearSounds();
    Script(w).LockNo4();
    w.t.Step();
    EXPECT_EQ(Script(w).Locknums[3], 9);
    EXPECT_EQ(w.Played("denshi_btn"), 0);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage20_Mini1");
}

TEST(Stage20, TheRightCodeLeftWithinTheSecondStillConfirmsTheOrder) {
    StageWorld w{StageWorld::GameData{}};
    ReachTheCode(w);
    Turn(w, 1, 2);
    Turn(w, 2, 1);
    Turn(w, 3, 1);
    Turn(w, 4, 9);
    // One more turn moves away from it; the second counts again from this turn.
    Turn(w, 4, 1);
    EXPECT_FALSE(Script(w).CodeRight());
    w.t.Run(0.6);
    EXPECT_FALSE(w.Active(Part("CompleteView")));
    w.t.Run(0.4);
    EXPECT_TRUE(w.Active(Part("CompleteView")));
}

TEST(Stage20, ClosingTheScreenBringsTheBuyPageBackAndTheBarBack) {
    StageWorld w{StageWorld::GameData{}};
    ReachTheCode(w);
    Script(w).PcUpWindowClose();
    w.t.Run(0.3);
    EXPECT_TRUE(w.Active(kPc));
    w.t.Run(0.3);
    EXPECT_FALSE(w.Active(kPc));
    EXPECT_NEAR(w.t.Object(kPc).transform().localPosition.y, Stage20::kScreenAwayY, 0.01);
    // Shown again on the hidden screen, still untappable until the next slide-in.
    EXPECT_TRUE(w.t.Object(Part("BuyView")).activeSelf());
    EXPECT_FALSE(TakesTaps(w, Part("BuyView")));
    EXPECT_TRUE(w.t.Object("UI/UpWindow/closebtn").activeSelf());
    // Opened again (deselect, select, open): the buy page takes taps and now starts "PCView2".
    for (int i = 0; i < 3; ++i) {
        w.t.Tap(kLaptop);
        w.t.Run(0.3);
    }
    w.t.Run(0.4);
    ASSERT_TRUE(TakesTaps(w, Part("BuyView")));
    w.t.Tap(Part("BuyView"));
    w.t.Run(0.3);
    EXPECT_NE(w.SerifText().find("彼女のメモを思い出した"), std::string::npos);
}

TEST(Stage20, ASheetsSendPcrayOpensTheCodePageAtTheBlocksEnd) {
    StageWorld w{StageWorld::GameData{}};
    OpenTheLaptop(w);
    Script(w).SendPcray();
    w.t.Get<GameController>("Controller/GameController").SerifShow("冷蔵庫の写真");
    w.t.Run(0.3);
    EXPECT_FALSE(Script(w).CodeOpen());
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_TRUE(Script(w).CodeOpen());
    EXPECT_FALSE(Script(w).isSendPcray);
}

}  // namespace
}  // namespace soramine::stagetest
