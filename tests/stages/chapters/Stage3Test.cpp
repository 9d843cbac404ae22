// Chapter 3's room played on its own scene and sheet: the phone comes up, the chat's messages come
// in order, the four digits wrap and only 0-7-1-6 goes on, and the review request is made once.
#include "stages/chapters/Stage3.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"

#include "engine/storage/Settings.h"
#include "engine/ui/Image.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kPhone = "UI/Screen/Screen_01/Phone";
const std::string kChat = "UI/Screen/Screen_01/Phone/ScrollView/Content/";

Stage3& Script(StageWorld& w) {
    return w.t.Get<Stage3>("STAGE3");
}

// The card's image fades for 2 s, then ミニスタートノベル1; its end raises the phone and the
// first four messages come in, then the question.
void PlayToTheQuestion(StageWorld& w) {
    w.Start("Stage3");
    w.t.Run(3.0);
    ASSERT_TRUE(w.ReadToEnd());
    ASSERT_TRUE(RunUntilActive(w, kChat + "View4", 8));
    ASSERT_TRUE(w.ReadToEnd());
}

void Turn(StageWorld& w, int box, int times) {
    for (int i = 0; i < times; ++i) {
        w.t.Tap(std::string(kPhone) + "/InputView/box" + std::to_string(box));
        w.t.Step();
    }
}

TEST(Stage3, ThePhoneBuzzesComesUpAndTheMessagesArriveInOrder) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage3");
    w.t.Step(2);
    EXPECT_EQ(w.Played("escort_mini"), 1);
    EXPECT_EQ(w.Played("baibu"), 0);
    w.t.Run(1.0);
    EXPECT_EQ(w.Played("baibu"), 1);
    w.t.Run(2.0);
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(w.Active("UI/MoveArea"));
    w.t.Run(1.0);
    EXPECT_FLOAT_EQ(w.t.Object(kPhone).transform().localPosition.y, 0);
    // View1 half a second after the phone is up, each next one a second later.
    w.t.Run(0.55);
    EXPECT_TRUE(Script(w).isView1);
    EXPECT_FALSE(Script(w).isView2);
    w.t.Run(1.0);
    EXPECT_TRUE(Script(w).isView2);
    w.t.Run(2.0);
    EXPECT_TRUE(Script(w).isView4);
    EXPECT_FALSE(Script(w).isView5);
    EXPECT_EQ(w.Played("stage2send"), 4);
    EXPECT_NE(w.SerifText().find("缶に残っている飴"), std::string::npos);
    EXPECT_TRUE(w.Active(std::string(kPhone) + "/SendView"));
    EXPECT_TRUE(w.Active(std::string(kPhone) + "/PhoneBlock"));
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(w.Active(std::string(kPhone) + "/PhoneBlock"));
    w.t.Run(3.0);
    EXPECT_FALSE(Script(w).isView5);  // the chat waits for the answer
}

TEST(Stage3, TheNextMessageFollowsOnlyFromTheFirstOnesInOrder) {
    struct Case {
        std::array<bool, 6> shown;
        int next;
    };
    const Case cases[] = {
        {{false, false, false, false, false, false}, 0}, {{true, false, false, false, false, false}, 1},
        {{true, true, true, false, false, false}, 3},    {{true, true, true, true, true, false}, 5},
        {{true, true, true, true, true, true}, -1},      {{false, true, false, false, false, false}, -1},
        {{true, false, true, false, false, false}, -1},
    };
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage3");
    Stage3& s = Script(w);
    for (const Case& c : cases) {
        s.isView1 = c.shown[0], s.isView2 = c.shown[1], s.isView3 = c.shown[2];
        s.isView4 = c.shown[3], s.isView5 = c.shown[4], s.isView6 = c.shown[5];
        EXPECT_EQ(s.NextMessage(), c.next);
    }
    // A run with View1 hidden but a later one shown shows nothing.
    s.isView1 = false, s.isView2 = true, s.isView3 = s.isView4 = s.isView5 = s.isView6 = false;
    const int sends = w.Played("stage2send");
    s.StartRoutine("MailSendView", s.MailSendView());
    w.t.Run(2.0);
    EXPECT_EQ(w.Played("stage2send"), sends);
    EXPECT_FALSE(w.Active(kChat + "View1"));
}

TEST(Stage3, TheDigitsWrapAndOnly0716SendsTheAnswer) {
    StageWorld w{StageWorld::GameData{}};
    PlayToTheQuestion(w);
    w.t.Tap(std::string(kPhone) + "/SendView");
    w.t.Step();
    ASSERT_TRUE(w.Active(std::string(kPhone) + "/InputView"));
    // Ten turns go once round: 9 gives 0 again.
    Turn(w, 1, 9);
    EXPECT_EQ(Script(w).num1, 9);
    EXPECT_EQ(w.t.Get<eng::Image>(std::string(kPhone) + "/InputView/box1/digit").sprite(), "digits/9");
    Turn(w, 1, 1);
    EXPECT_EQ(Script(w).num1, 0);
    EXPECT_EQ(w.t.Get<eng::Image>(std::string(kPhone) + "/InputView/box1/digit").sprite(), "digits/0");

    Turn(w, 2, 7);
    Turn(w, 3, 1);
    Turn(w, 4, 5);
    const int buttons = w.Played("btn");
    w.t.Run(1.5);
    EXPECT_FALSE(Script(w).isadtime);
    EXPECT_TRUE(w.Active(std::string(kPhone) + "/InputView"));
    EXPECT_FALSE(Script(w).isView5);
    EXPECT_EQ(w.Played("btn"), buttons);

    Turn(w, 4, 1);
    EXPECT_TRUE(Script(w).isadtime);
    w.t.Run(1.05);
    EXPECT_TRUE(w.t.Logged("正解"));
    EXPECT_FALSE(w.Active(std::string(kPhone) + "/InputView"));
    EXPECT_TRUE(w.Active(std::string(kPhone) + "/PhoneBlock"));
    w.t.Run(1.0);
    EXPECT_TRUE(Script(w).isView5);
    w.t.Run(1.0);
    EXPECT_TRUE(Script(w).isView6);
    // Two seconds later the phone leaves, and on its arrival the clear block starts.
    w.t.Run(3.2);
    EXPECT_FLOAT_EQ(w.t.Object(kPhone).transform().localPosition.y, 1464);
    EXPECT_NE(w.SerifText().find("スマホをポケットに"), std::string::npos);
    EXPECT_FALSE(w.Active(std::string(kPhone) + "/PhoneBlock"));
}

TEST(Stage3, TheClearAsksForAReviewOnlyOncePerInstallation) {
    struct Case {
        const char* stored;  // "" for none
        bool asks;
    };
    for (const Case& c : {Case{"", true}, Case{"no", true}, Case{"yes", false}}) {
        SCOPED_TRACE(std::string("3REVIEW = \"") + c.stored + "\"");
        StageWorld w{StageWorld::GameData{}};
        if (*c.stored) w.world().settings()->SetString("3REVIEW", c.stored);
        w.Start("Stage3");
        w.t.Step(2);
        Script(w).EscapeClearEvent();
        w.t.Step();
        EXPECT_EQ(w.StageClearFlag(3), 1);
        EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.1f);
        EXPECT_EQ(w.Played("result"), 1);
        EXPECT_EQ(w.t.Logged("レビュー誘導します。"), c.asks);
        EXPECT_EQ(w.world().settings()->GetString("3REVIEW", "no"), "yes");
        // A replay of the clear asks no more.
        const int asked = c.asks ? 1 : 0;
        Script(w).EscapeClearEvent();
        w.t.Step();
        int lines = 0;
        for (const auto& line : w.t.logLines())
            lines += line == "レビュー誘導します。" ? 1 : 0;
        EXPECT_EQ(lines, asked);
    }
}

}  // namespace
}  // namespace soramine::stagetest
