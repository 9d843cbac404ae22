// Chapter 22's room played on its own scene and sheet: it opens in the dark with the bar frozen;
// the first block's end lifts the dark and frees the bar at once, and "スタート" waits for the
// dark to be gone; the case's lock plays "ドレス解錠", whose clear row is the chapter's result.
#include "stages/chapters/Stage22.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ScreenController.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

Stage22& Script(StageWorld& w) {
    return w.t.Get<Stage22>("STAGE22");
}

TEST(Stage22, WakesInTheDarkAndTheStartWaitsForTheDarkToLift) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage22");
    w.t.Run(3.0);
    EXPECT_EQ(w.Played("stage_sub"), 1);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 6);
    ASSERT_TRUE(w.Active("UI/SerifLayer/SerifArea"));
    EXPECT_NE(w.SerifText().find("眠ってしまった"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    // Both flags at one block end: both acted on at once, the dark is still fading.
    EXPECT_FALSE(Script(w).isSendbgblack);
    EXPECT_FALSE(Script(w).isSendItemOn);
    EXPECT_TRUE(w.t->FindPath("UI/Screen/Bgblack"));
    EXPECT_FALSE(w.Active("UI/SerifLayer/SerifArea")) << "no スタート before the dark is gone";
    w.t.Run(2.5);
    EXPECT_EQ(w.t->FindPath("UI/Screen/Bgblack"), nullptr);
    ASSERT_TRUE(w.Active("UI/SerifLayer/SerifArea"));
    EXPECT_NE(w.SerifText().find("ハンガーラック"), std::string::npos);
    EXPECT_FLOAT_EQ(w.t.Object("UI/SerifLayer/SerifArea").transform().localPosition.y, -447.2076f);
}

TEST(Stage22, TheOpenCaseEndsTheChapterInItsResult) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage22");
    w.t.Run(3.0);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(2.5);
    ASSERT_TRUE(w.ReadToEnd());
    Script(w).OnDressSucess();
    w.t.Run(0.3);
    EXPECT_NE(w.SerifText().find("ロックが外れて"), std::string::npos);
    for (int i = 0; i < 20 && !w.Active("UI/ResultWindow/NextBtn"); ++i) {
        w.t.Tap("UI/SerifLayer/SerifArea");
        w.t.Run(0.3);
    }
    w.t.Run(1.0);
    EXPECT_EQ(w.StageClearFlag(22), 1);
    EXPECT_EQ(w.Played("result"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.1f);
    EXPECT_EQ(w.world().activeSceneName(), "Stage22");
}

}  // namespace
}  // namespace soramine::stagetest
