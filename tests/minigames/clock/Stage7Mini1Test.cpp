// Chapter 7's clock: the minute hand follows the marker, each drag event is one step, clockwise
// steps pass the day through three pictures, and the room's fading out clears the chapter once.
#include "minigames/clock/Stage7_Mini1.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "engine/ui/Image.h"
#include "minigames/markers/TutolialMakerController.h"
#include "tests/stages/support/Finger.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kMarker = "UI/Screen/Screen_08/ClockPanel/Maker";
constexpr float kRim = 160;

Stage7_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage7_Mini1>("STAGE7_MINI1");
}
float Alpha(StageWorld& w, const char* picture) {
    return w.t.Get<eng::Image>(std::string("UI/Screen/Screen_08/") + picture).color().a;
}

// A finger on the marker that walks round the rim; `clock` is degrees clockwise from 12.
struct Hand {
    explicit Hand(StageWorld& w) : finger(w.t, kMarker) { finger.Down(); }
    void At(float degreesFrom12) {
        clock = degreesFrom12;
        const float rad = clock * std::numbers::pi_v<float> / 180;
        finger.To({kRim * std::sin(rad), kRim * std::cos(rad)});
    }
    // Events `step` degrees apart until the game has counted `net` (negative: clockwise). Every
    // pass over 12 counts one event back.
    void TurnUntil(StageWorld& w, int net, float step = 5, int maxEvents = 2000) {
        const float dir = net < Game(w).RotaitonNum ? step : -step;
        for (int i = 0; i < maxEvents && Game(w).RotaitonNum != net; ++i)
            At(clock + dir);
    }
    Finger finger;
    float clock = 0;
};

TEST(Stage7Mini1, StartsWithTheSleepMusicAndTheMarkerShown) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage7_Mini1");
    w.t.Step(2);
    EXPECT_EQ(w.Played("sleep"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    // No block is ever played here: the hand marker must not wait for one.
    EXPECT_TRUE(w.Active("UI/Screen/Screen_08/ClockPanel/Tutolialmaker"));
    EXPECT_FALSE(w.Active("UI/ChapterWindow"));
}

TEST(Stage7Mini1, EachEventIsOneStepAndTheHandsFollow) {
    struct Case {
        const char* what;
        std::vector<float> path;  // degrees clockwise from 12, one drag event each
        int net;                  // RotaitonNum after the path
    };
    // The hand starts at 12 (angle 0, the smallest), so the first event always counts back (+1).
    const Case cases[] = {
        {"clockwise from three o'clock", {90, 100, 110, 120}, 1 - 3},
        {"counter-clockwise", {90, 80, 70}, 3},
        {"no change of angle counts as back", {90, 90, 90}, 3},
        // Raw angles: the step across 12 (5 to 355) counts the other way.
        {"clockwise across twelve", {350, 355, 5, 10}, 1 - 1 + 1 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StageWorld w{StageWorld::GameData{}};
        w.Start("Stage7_Mini1");
        w.t.Step(2);
        Hand hand(w);
        for (float at : c.path)
            hand.At(at);
        const Stage7_Mini1& g = Game(w);
        EXPECT_EQ(g.RotaitonNum, c.net);
        EXPECT_NEAR(w.t.Object("UI/Screen/Screen_08/ClockPanel/Clockmin").transform().localRotation,
                    ClockGame::Normalized(-c.path.back()), 1e-2f);
        EXPECT_FLOAT_EQ(w.t.Object("UI/Screen/Screen_08/ClockPanel/Clockhour").transform().localRotation,
                        static_cast<float>(c.net) / 1.5f);
        EXPECT_TRUE(g.isMaker);
        EXPECT_TRUE(g.tutolialmakercontroller->isDrag);
    }
}

TEST(Stage7Mini1, CounterClockwiseStepsAreUndoneBeforeAnythingFades) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage7_Mini1");
    w.t.Step(2);
    Hand hand(w);
    hand.At(-5);
    hand.TurnUntil(w, 20);
    hand.TurnUntil(w, -100);
    EXPECT_FLOAT_EQ(Alpha(w, "Time01"), 1);
    EXPECT_FLOAT_EQ(Alpha(w, "Time02"), 0);
    hand.TurnUntil(w, -101);
    EXPECT_NEAR(Alpha(w, "Time01"), 0.99f, 1e-5f);
    EXPECT_NEAR(Alpha(w, "Time02"), 0.01f, 1e-5f);
}

TEST(Stage7Mini1, TheDayFadesThroughThreePicturesAndClearsOnceAtTheLastStep) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage7_Mini1");
    w.t.Step(2);
    Hand hand(w);
    hand.At(1);
    // The hands-only steps are taken as done; from here one-degree steps never pass 12.
    Stage7_Mini1& g = Game(w);
    g.RotaitonNum = -100;

    // 99 steps of cross-fade: not quite 0 and 1; step 200 changes nothing.
    hand.TurnUntil(w, -199, 1);
    EXPECT_NEAR(g.alpla01, 0.01f, 1e-4f);
    EXPECT_NEAR(g.alpla02, 0.99f, 1e-4f);
    hand.TurnUntil(w, -200, 1);
    EXPECT_NEAR(g.alpla01, 0.01f, 1e-4f);
    EXPECT_NEAR(g.alpla04, 0.9f, 1e-6f);
    EXPECT_FLOAT_EQ(Alpha(w, "Time03"), 0);

    hand.TurnUntil(w, -290, 1);
    EXPECT_FALSE(g.isClear);
    EXPECT_EQ(w.Played("result"), 0);
    EXPECT_NEAR(Alpha(w, "Time03"), 0.9f, 1e-4f);
    EXPECT_EQ(w.StageClearFlag(7), 9);

    hand.TurnUntil(w, -291, 1);
    EXPECT_TRUE(g.isClear);
    EXPECT_LT(g.alpla04, 0);
    EXPECT_FLOAT_EQ(Alpha(w, "bg"), 0);
    EXPECT_EQ(w.StageClearFlag(7), 1);
    EXPECT_EQ(w.Played("result"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.1f);
    // Turning on never clears again.
    hand.TurnUntil(w, -300, 1);
    EXPECT_EQ(w.Played("result"), 1);
}

TEST(Stage7Mini1, TheMarkerIsHeldInItsBoxAndAReleaseSendsItHomeKeepingTheCount) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage7_Mini1");
    w.t.Step(2);
    Finger finger(w.t, kMarker);
    finger.Down();
    finger.To({300, -300});
    eng::GameObject& marker = w.t.Object(kMarker);
    EXPECT_EQ(marker.transform().localPosition.xy(), (eng::Vec2{210, -170}));
    // The hand points at the finger (half past four), not at the held marker.
    EXPECT_NEAR(w.t.Object("UI/Screen/Screen_08/ClockPanel/Clockmin").transform().localRotation, 225, 1e-2f);
    finger.To({-120, 200});
    EXPECT_EQ(marker.transform().localPosition.xy(), (eng::Vec2{-120, 166}));
    const int count = Game(w).RotaitonNum;
    finger.Up();
    w.t.Run(0.4);
    EXPECT_EQ(marker.transform().localPosition.xy(), ClockGame::kMarkerHome);
    EXPECT_EQ(Game(w).RotaitonNum, count);
    EXPECT_FALSE(Game(w).isMaker);
    EXPECT_FALSE(Game(w).tutolialmakercontroller->isDrag);
}

}  // namespace
}  // namespace soramine::stagetest
