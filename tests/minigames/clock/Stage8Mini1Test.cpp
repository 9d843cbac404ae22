// Chapter 8's laundry clock: the machine sounds while he turns, each clockwise step lifts a
// thousandth of the morning shade and the hour hand moves a degree every ten steps; once the shade
// is gone the clock is put away and the chapter clears only at the end of its block.
#include "minigames/clock/Stage8_Mini1.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "engine/ui/Image.h"
#include "tests/stages/support/Finger.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kView = "UI/Screen/Screen_08/";
constexpr const char* kMarker = "UI/Screen/Screen_08/ClockPanel/Maker";
constexpr float kRim = 160;

Stage8_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage8_Mini1>("STAGE8_MINI1");
}
float Alpha(StageWorld& w, const char* picture) {
    return w.t.Get<eng::Image>(std::string(kView) + picture).color().a;
}
float HourHand(StageWorld& w) {
    return w.t.Object(std::string(kView) + "ClockPanel/Clockhour").transform().localRotation;
}

// A finger on the marker that walks round the rim; `clock` is degrees clockwise from 12.
struct Hand {
    explicit Hand(StageWorld& w) : finger(w.t, kMarker) { finger.Down(); }
    void At(float degreesFrom12) {
        clock = degreesFrom12;
        const float rad = clock * std::numbers::pi_v<float> / 180;
        finger.To({kRim * std::sin(rad), kRim * std::cos(rad)});
    }
    void TurnUntil(StageWorld& w, int net, float step = 1, int maxEvents = 5000) {
        const float dir = net < Game(w).RotaitonNum ? step : -step;
        for (int i = 0; i < maxEvents && Game(w).RotaitonNum != net; ++i)
            At(clock + dir);
    }
    Finger finger;
    float clock = 0;
};

StageWorld& Started(StageWorld& w) {
    w.Start("Stage8_Mini1");
    w.t.Step(2);
    return w;
}

TEST(Stage8Mini1, StartsWithTheRoomMusicAndTheMachineSoundingEveryFewSeconds) {
    StageWorld w{StageWorld::GameData{}};
    Started(w);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    EXPECT_TRUE(w.Active(std::string(kView) + "ClockPanel/Tutolialmaker"));
    EXPECT_EQ(Game(w).RotaitonNum, 1500);
    EXPECT_NEAR(Alpha(w, "bg"), 0.3f, 1.0f / 255);
    EXPECT_FLOAT_EQ(Alpha(w, "Landry"), 0);
    w.t.Run(0.8);
    EXPECT_EQ(w.Played("st8_sentaku"), 0);
    w.t.Run(0.3);
    EXPECT_EQ(w.Played("st8_sentaku"), 1);
    w.t.Run(2.4 * 2);
    EXPECT_EQ(w.Played("st8_sentaku"), 3);
}

TEST(Stage8Mini1, TheHourHandMovesOneDegreeEveryTenNetSteps) {
    struct Case {
        int count;  // RotaitonNum after the event
        float angle;
    };
    // Whole degrees, the quotient cut toward zero on both sides of 0.
    const Case cases[] = {{1500, 150}, {1491, 149}, {1490, 149}, {1489, 148}, {9, 0}, {-9, 0}, {-10, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        StageWorld w{StageWorld::GameData{}};
        Started(w);
        Hand hand(w);
        hand.At(90);  // from 12: a counter-clockwise event, +1
        Game(w).RotaitonNum = c.count + 1;
        hand.At(91);  // one clockwise event
        EXPECT_EQ(Game(w).RotaitonNum, c.count);
        EXPECT_FLOAT_EQ(HourHand(w), c.angle);
    }
}

TEST(Stage8Mini1, TurningBackLiftsNoShadeAndThe301stNetStepStartsTheClearBlock) {
    StageWorld w{StageWorld::GameData{}};
    Started(w);
    Hand hand(w);
    // From one o'clock: neither the 20 steps back nor the 301 forward pass over 12.
    hand.At(30);
    Stage8_Mini1& g = Game(w);
    hand.TurnUntil(w, g.RotaitonNum + 20);
    EXPECT_NEAR(Alpha(w, "bg"), 0.3f, 1.0f / 255);
    const int start = g.RotaitonNum;
    hand.TurnUntil(w, start - 100);
    EXPECT_NEAR(Alpha(w, "bg"), 0.2f, 1e-4f);

    hand.TurnUntil(w, start - 300);
    EXPECT_FALSE(g.isClear);
    EXPECT_FALSE(w.Active("UI/SerifLayer/SerifArea"));
    hand.TurnUntil(w, start - 301);
    EXPECT_TRUE(g.isClear);
    EXPECT_FLOAT_EQ(Alpha(w, "bg"), 0);
    hand.finger.Up();
    w.t.Run(0.5);
    EXPECT_NE(w.SerifText().find("洗濯機が止まった"), std::string::npos);
    // The chapter waits for the block; the machine is quiet from here on.
    EXPECT_EQ(w.StageClearFlag(8), 9);
    EXPECT_EQ(w.Played("result"), 0);
    w.ClearSounds();
    w.t.Run(1.0);
    EXPECT_EQ(w.Played("st8_sentaku"), 0);
    // The clock is put away: its pieces faded and removed, the panel and the hand marker a
    // second after the clear.
    for (const char* piece : {"ClockPanel/Clock", "ClockPanel/Clockmin", "ClockPanel/Clockhour",
                              "ClockPanel/Maker", "ClockPanel/Tutolialmaker", "MiniGameView"})
        EXPECT_EQ(w.t->FindPath(std::string(kView) + piece), nullptr) << piece;

    // The next row brings the washing in; the block's end clears the chapter once.
    w.t.Tap(w.serifArea());
    w.t.Run(1.0);
    EXPECT_GT(Alpha(w, "Landry"), 0.5f);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(2.0);
    EXPECT_EQ(w.StageClearFlag(8), 1);
    EXPECT_EQ(w.Played("result"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.1f);
    EXPECT_TRUE(w.Active("UI/ResultWindow/NextBtn"));
}

}  // namespace
}  // namespace soramine::stagetest
