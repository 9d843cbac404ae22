// Chapter 12's sushi: each tap eats one piece (its button goes off and it fades away with a bite),
// a piece already eaten counts no more, and the sixth piece's fade brings the result once.
#include "minigames/tap/Stage12_Mini1.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

std::string Piece(int n) {
    return "UI/Screen/Screen_08/sushi" + std::to_string(n);
}

Stage12_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage12_Mini1>("STAGE12_MINI1");
}

void Open(StageWorld& w) {
    w.Start("Stage12_Mini1");
    w.t.Run(1.0);
}

TEST(Stage12Mini1, ATapEatsThePieceWhichFadesAwayAndCountsOnce) {
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    EXPECT_EQ(w.Played("stage_sub"), 1);
    w.t.Tap(Piece(3));
    w.t.Step();
    EXPECT_EQ(Game(w).SuhiCnt, 1);
    EXPECT_EQ(w.Played("st12_taberu"), 1);
    EXPECT_FALSE(w.t.Get<eng::Button>(Piece(3)).interactable());
    // 0.06 a frame: gone without a trace in under half a second, the other pieces untouched.
    w.t.Run(0.5);
    EXPECT_EQ(w.t.Get<eng::Image>(Piece(3)).color().a, 0.0f);
    EXPECT_FLOAT_EQ(w.t.Get<eng::Image>(Piece(2)).color().a, 1.0f);
    // Eaten is eaten: neither a tap nor a second call counts it again.
    w.t.Tap(Piece(3));
    w.t.Step();
    Game(w).SushiTap(&w.t.Object(Piece(3)));
    Game(w).SushiTap(nullptr);
    EXPECT_EQ(Game(w).SuhiCnt, 1);
    EXPECT_EQ(w.Played("st12_taberu"), 1);
}

struct ClearCase {
    const char* name;
    int eaten;
    double between;  // seconds between taps
    int clearFlag;
    int resultSounds;
};

class Stage12Mini1Clear : public ::testing::TestWithParam<ClearCase> {};

TEST_P(Stage12Mini1Clear, TheSixthPieceGoneBringsTheResultOnce) {
    const ClearCase& c = GetParam();
    StageWorld w{StageWorld::GameData{}};
    Open(w);
    for (int n = 1; n <= c.eaten; ++n) {
        w.t.Tap(Piece(n));
        w.t.Run(c.between);
    }
    // The clear waits for a fade to end with six eaten; the result comes a second after it.
    w.t.Run(0.3);
    EXPECT_EQ(w.StageClearFlag(12), 9);
    w.t.Run(1.0);
    EXPECT_EQ(w.StageClearFlag(12), c.clearFlag);
    EXPECT_EQ(w.Played("result"), c.resultSounds);
    EXPECT_EQ(Game(w).isClear, c.clearFlag == 1);
    // The music is not turned down for this result.
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    w.t.Run(2.0);
    EXPECT_EQ(w.Active("UI/ResultWindow/NextBtn"), c.clearFlag == 1);
    EXPECT_EQ(w.Played("result"), c.resultSounds);
}

INSTANTIATE_TEST_SUITE_P(
    Eating, Stage12Mini1Clear,
    ::testing::Values(ClearCase{"FiveLeaveTheGameOpen", 5, 0.5, 9, 0}, ClearCase{"SixOneByOne", 6, 0.5, 1, 1},
                      // All six tapped before the first has faded: every fade but the last ends
                      // with the count at six, and still only one result comes.
                      ClearCase{"SixInAFlurry", 6, 0.02, 1, 1}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace soramine::stagetest
