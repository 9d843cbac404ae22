// Chapter 23's window: the row after Send02 crossfades the dark room to her at the window; the
// first block's end (not a later one) clears the pictures a second later; each tap moves both
// hands to the next place of the path; the 25th covers the window and fades into the ending, and
// nothing is recorded as cleared.
#include "minigames/tap/Stage23_Mini1.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/stages/support/StageWorld.h"
#include "ui/myFade.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kField = "UI/Screen/Screen_08";

Stage23_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage23_Mini1>("STAGE23_MINI1");
}

std::string Path(const char* name) {
    return std::string(kField) + "/" + name;
}

TEST(Stage23Mini1, HerPictureComesAtTheRowAfterSend02AndTheBlockEndOpensTheWindow) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage23_Mini1");
    w.t.Step(2);
    EXPECT_EQ(w.Played("nagareboshi_23"), 1);
    Stage23_Mini1& game = Game(w);
    game.Send02();
    w.t.Step();
    EXPECT_EQ(w.t.Object(Path("Image02")).GetComponent<myFade>(), nullptr) << "only at the next row";
    game.SerifShowNowrow(6);
    ASSERT_NE(w.t.Object(Path("Image02")).GetComponent<myFade>(), nullptr);
    EXPECT_TRUE(w.t.Object(Path("Image02")).GetComponent<myFade>()->isFadeIn);
    EXPECT_TRUE(w.t.Object(Path("Image01")).GetComponent<myFade>()->isFadeOut);
    w.t.Run(2.0);
    EXPECT_FLOAT_EQ(w.t.Get<eng::Image>(Path("Image02")).color().a, 1.0f);
    EXPECT_FALSE(w.Active(Path("Image01")));

    game.SerifShowFinishrow(12);
    w.t.Run(0.9);
    EXPECT_TRUE(w.Active(Path("FadeImage"))) << "a second after the block's end";
    w.t.Run(2.2);
    for (const char* cover : {"FadeImage", "Image01", "Image02"})
        EXPECT_FALSE(w.Active(Path(cover))) << cover;
    // A later block end does not start it again.
    game.SerifShowFinishrow(3);
    w.t.Run(1.5);
    EXPECT_FALSE(w.Active(Path("FadeImage")));
}

TEST(Stage23Mini1, EachTapMovesBothHandsAndTheLastFadesIntoTheEnding) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage23_Mini1");
    w.t.Step(2);
    Stage23_Mini1& game = Game(w);
    for (int tap = 0; tap < Stage23_Mini1::kSteps - 1; ++tap) {
        game.TapEvent();
        const auto step = static_cast<std::size_t>(tap);
        const eng::Vec3 his = w.t.Object(Path("Hand02")).transform().localPosition;
        const eng::Vec3 hers = w.t.Object(Path("Hand04")).transform().localPosition;
        EXPECT_FLOAT_EQ(his.x, Stage23_Mini1::kHand02Posx[step]) << tap;
        EXPECT_FLOAT_EQ(his.y, Stage23_Mini1::kHand02Posy[step]) << tap;
        EXPECT_FLOAT_EQ(hers.x, Stage23_Mini1::kHand04Posx[step]) << tap;
        EXPECT_FLOAT_EQ(hers.y, Stage23_Mini1::kHand04Posy[step]) << tap;
    }
    EXPECT_FALSE(w.Active(Path("Block")));
    game.TapEvent();
    EXPECT_TRUE(w.Active(Path("Block")));
    EXPECT_FLOAT_EQ(w.t.Object(Path("Hand02")).transform().localPosition.x, -136);
    // Taps past the last step have no place to go.
    game.TapEvent();
    game.TapEvent();
    EXPECT_EQ(game.TapCount, Stage23_Mini1::kSteps);
    EXPECT_FLOAT_EQ(w.t.Object(Path("Hand04")).transform().localPosition.x, -135);
    w.t.Run(4.0);
    EXPECT_EQ(w.world().activeSceneName(), "EndingScene");
    EXPECT_EQ(w.StageClearFlag(23), 9);
}

}  // namespace
}  // namespace soramine::stagetest
