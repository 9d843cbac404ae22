// Chapter 13's clock: the phone buzzes every 2 s from the start, falls quiet for good at the
// 101st net clockwise step, and the morning clears the chapter at once with quiet music.
#include "minigames/clock/Stage13_Mini2.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "tests/stages/support/Finger.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kMarker = "UI/Screen/Screen_08/ClockPanel/Maker";

Stage13_Mini2& Game(StageWorld& w) {
    return w.t.Get<Stage13_Mini2>("STAGE13_MINI1");
}

// One-degree drag events round the rim until the game has counted `net`; from 1 o'clock these
// never pass 12 within the range the tests use.
struct Hand {
    explicit Hand(StageWorld& w) : finger(w.t, kMarker) {
        finger.Down();
        At(1);
    }
    void At(float degreesFrom12) {
        clock = degreesFrom12;
        const float rad = clock * std::numbers::pi_v<float> / 180;
        finger.To({160 * std::sin(rad), 160 * std::cos(rad)});
    }
    void TurnUntil(StageWorld& w, int net) {
        for (int i = 0; i < 2000 && Game(w).RotaitonNum != net; ++i)
            At(clock + (net < Game(w).RotaitonNum ? 1.0f : -1.0f));
    }
    Finger finger;
    float clock = 0;
};

TEST(Stage13Mini2, ThePhoneBuzzesEveryTwoSecondsFromTheStartUnderTheSleepMusic) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage13_Mini2");
    w.t.Step(2);
    EXPECT_EQ(w.Played("sleep"), 1);
    EXPECT_TRUE(w.Active("UI/Screen/Screen_08/ClockPanel/Tutolialmaker"));
    EXPECT_EQ(w.Played("stage2send"), 0);
    w.t.Run(2.0);
    EXPECT_EQ(w.Played("stage2send"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeSE.vol, 1.0f);
    w.t.Run(6.0);
    EXPECT_EQ(w.Played("stage2send"), 4);
}

TEST(Stage13Mini2, TheBuzzingStopsAtTheHundredAndFirstStepAndStaysQuietWhenTurnedBack) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage13_Mini2");
    w.t.Step(2);
    Hand hand(w);
    // Turning back first: those steps are undone before anything happens.
    Game(w).RotaitonNum = 20;
    hand.TurnUntil(w, -100);
    w.t.Run(2.1);
    EXPECT_FALSE(Game(w).isSestop);
    EXPECT_GT(w.Played("stage2send"), 0);
    hand.TurnUntil(w, -101);
    EXPECT_TRUE(Game(w).isSestop);
    const int buzzes = w.Played("stage2send");
    hand.TurnUntil(w, -60);
    hand.TurnUntil(w, -120);
    w.t.Run(6.0);
    EXPECT_EQ(w.Played("stage2send"), buzzes);
}

TEST(Stage13Mini2, TheMorningClearsTheChapterOnceWithTheResultAndQuietMusic) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage13_Mini2");
    w.t.Step(2);
    Hand hand(w);
    Game(w).RotaitonNum = -100;
    hand.TurnUntil(w, -290);
    EXPECT_FALSE(Game(w).isClear);
    EXPECT_EQ(w.StageClearFlag(13), 9);
    hand.TurnUntil(w, -291);
    EXPECT_TRUE(Game(w).isClear);
    EXPECT_EQ(w.StageClearFlag(13), 1);
    EXPECT_EQ(w.Played("result"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.1f);
    EXPECT_TRUE(w.Active("UI/ResultWindow"));
    hand.TurnUntil(w, -300);
    EXPECT_EQ(w.Played("result"), 1);
}

}  // namespace
}  // namespace soramine::stagetest
