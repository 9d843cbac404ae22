// Chapter 13's message exchange: it runs by itself while the opening block is read, the block's
// end gives him the send button with the count at 0, an answer under way when the block ends
// is let settle, and his third send hands over to the clock.
#include "minigames/messages/Stage13_Mini1.h"

#include <gtest/gtest.h>

#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kSend = "UI/Screen/Screen_08/SendBtn";

Stage13_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage13_Mini1>("STAGE13_MINI1");
}

TEST(Stage13Mini1, TheExchangeGoesOnByItselfWhileTheOpeningBlockIsRead) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage13_Mini1");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_TRUE(Game(w).isFirestSerif);
    EXPECT_TRUE(w.Active(w.serifArea()));
    EXPECT_FALSE(w.Active(kSend));
    // Her first message settles at 2.1 s and his answer goes at once; then every 3.6 s.
    w.t.Run(9.6);
    EXPECT_EQ(Game(w).SendCnt, 3);
    EXPECT_FALSE(Game(w).isCountStart);
    EXPECT_EQ(w.world().activeSceneName(), "Stage13_Mini1");
    EXPECT_TRUE(w.Active("UI/Screen/Screen_08/Chat/men"));
}

TEST(Stage13Mini1, TheBlockEndGivesHimTheButtonAndOnlyHisOwnSendsCount) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage13_Mini1");
    // The block ends while an automatic answer is under way (sent at 2.1 s).
    w.t.Run(3.0);
    ASSERT_TRUE(w.ReadToEnd());
    Stage13_Mini1& g = Game(w);
    EXPECT_TRUE(g.isCountStart);
    EXPECT_FALSE(g.isSendCountStart);
    EXPECT_TRUE(w.Active(kSend));
    EXPECT_EQ(g.SendCnt, 0);
    // That answer settles and waits for him: nothing is sent by itself any more.
    w.t.Run(5.0);
    EXPECT_TRUE(g.isbtnactive);
    EXPECT_EQ(g.SendCnt, 0);
    w.t.Tap(kSend);
    w.t.Step();
    EXPECT_EQ(g.SendCnt, 1);
    // Taps while her answer is on its way are not counted.
    w.t.Run(0.5);
    w.t.Tap(kSend);
    w.t.Step();
    EXPECT_EQ(g.SendCnt, 1);
}

TEST(Stage13Mini1, TheThirdSendHandsOverToTheClock) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage13_Mini1");
    w.t.Run(1.0);
    ASSERT_TRUE(w.ReadToEnd());
    for (int send = 0; send < 2; ++send) {
        w.t.Run(4.0);
        w.t.Tap(kSend);
    }
    w.t.Run(4.0);
    ASSERT_EQ(Game(w).SendCnt, 2);
    const int chimes = w.Played("stage2send");
    w.t.Tap(kSend);
    w.t.Step();
    EXPECT_EQ(Game(w).SendCnt, 3);
    EXPECT_EQ(w.StageClearFlag(13), 9);
    EXPECT_EQ(w.Played("result"), 0);
    EXPECT_EQ(w.Played("stage2send"), chimes + 1);
    // No answer comes; the clock scene takes over.
    w.t.Run(0.9);
    EXPECT_FALSE(Game(w).isbtnactive);
    w.t.Run(2.3);
    EXPECT_EQ(w.world().activeSceneName(), "Stage13_Mini2");
}

}  // namespace
}  // namespace soramine::stagetest
