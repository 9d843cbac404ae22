// Chapter 2's message exchange: the send button works only once her message has settled, his
// picture comes where the scene put it the first time and on the bottom line after, and the
// third send clears the chapter at once while the phone chimes on for a while.
#include "minigames/messages/Stage2_Mini1.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"

#include "core/ScreenController.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kMen = "UI/Screen/Screen_08/Chat/men";
constexpr const char* kWoman = "UI/Screen/Screen_08/Chat/woman";
constexpr const char* kSend = "UI/Screen/Screen_08/SendBtn";

Stage2_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage2_Mini1>("STAGE2_MINI1");
}
float Y(StageWorld& w, const char* path) {
    return w.t.Object(path).transform().localPosition.y;
}

TEST(Stage2Mini1, HerFirstMessageComesInAndSettlesBeforeTheButtonWorks) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage2_Mini1");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 7);
    EXPECT_FALSE(w.Active(kWoman));
    w.t.Run(1.0);
    EXPECT_TRUE(w.Active(kWoman));
    EXPECT_EQ(w.Played("stage2send"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeSE.vol, 1.0f);
    // Not yet settled: a send does nothing.
    w.t.Tap(kSend);
    w.t.Step();
    EXPECT_EQ(Game(w).SendCnt, 0);
    EXPECT_FALSE(w.Active(kMen));
    w.t.Run(1.2);
    EXPECT_FLOAT_EQ(Y(w, kWoman), MessageExchangeGame::kMiddleY);
    EXPECT_TRUE(Game(w).isbtnactive);
}

TEST(Stage2Mini1, FiveQuickTapsCountOneSendAndHisPictureStartsWhereTheSceneHasIt) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage2_Mini1");
    w.t.Run(2.5);
    const eng::Vec3 placed = w.t.Object(kMen).transform().localPosition;
    for (int i = 0; i < 5; ++i) {
        w.t.Tap(kSend);
        w.t.Run(0.1);
    }
    EXPECT_EQ(Game(w).SendCnt, 1);
    EXPECT_TRUE(w.Active(kMen));
    EXPECT_FALSE(Game(w).ismen2);
    EXPECT_EQ(w.t.Object(kMen).transform().localPosition.x, placed.x);
    // Her answer: both move up, her new message comes in at the bottom, then both settle.
    w.t.Run(1.2);
    EXPECT_FLOAT_EQ(Y(w, kWoman), MessageExchangeGame::kTopY);
    EXPECT_FLOAT_EQ(Y(w, kMen), MessageExchangeGame::kMiddleY);
    w.t.Run(0.5);
    EXPECT_FLOAT_EQ(Y(w, kWoman), MessageExchangeGame::kBottomY);
    w.t.Run(1.5);
    EXPECT_FLOAT_EQ(Y(w, kMen), MessageExchangeGame::kTopY);
    EXPECT_FLOAT_EQ(Y(w, kWoman), MessageExchangeGame::kMiddleY);
    EXPECT_TRUE(Game(w).isbtnactive);
    EXPECT_TRUE(Game(w).ismen2);
    // The second send puts his picture back on the bottom line at once.
    w.t.Tap(kSend);
    w.t.Step();
    EXPECT_EQ(Game(w).SendCnt, 2);
    EXPECT_FLOAT_EQ(Y(w, kMen), MessageExchangeGame::kBottomY);
    EXPECT_FLOAT_EQ(w.t.Object(kMen).transform().localPosition.x, MessageExchangeGame::kLineX);
}

TEST(Stage2Mini1, TheThirdSendClearsAtOnceAndThePhoneChimesEightMoreTimes) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage2_Mini1");
    w.t.Run(2.5);
    for (int send = 0; send < 2; ++send) {
        w.t.Tap(kSend);
        w.t.Run(4.0);
    }
    ASSERT_EQ(Game(w).SendCnt, 2);
    EXPECT_EQ(w.StageClearFlag(2), 9);
    const int chimes = w.Played("stage2send");
    w.t.Tap(kSend);
    w.t.Step();
    EXPECT_EQ(Game(w).SendCnt, 3);
    EXPECT_EQ(w.StageClearFlag(2), 1);
    EXPECT_TRUE(w.Active("UI/ResultWindow"));
    EXPECT_EQ(w.Played("result"), 0);
    EXPECT_EQ(w.Played("stage2send"), chimes + 1);
    // No answer comes: the exchange stopped with the send.
    const float menY = Y(w, kMen);
    w.t.Run(3.5);
    EXPECT_FLOAT_EQ(Y(w, kMen), menY);
    // At 2, 4, ... 16 s after the send; then no more.
    w.t.Run(13.0);
    EXPECT_EQ(w.Played("stage2send"), chimes + 1 + 8);
    w.t.Run(6.0);
    EXPECT_EQ(w.Played("stage2send"), chimes + 1 + 8);
    EXPECT_FALSE(Game(w).isbtnactive);
}

}  // namespace
}  // namespace soramine::stagetest
