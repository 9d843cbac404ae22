// Chapter 10's quiz keyboard: nine picture keys per question in a 3 x 3 grid, the right picture
// turns yellow and sends the grid away, a wrong one flashes red; the fourth answer clears once.
// The desktop's digit keys press the grid's keys only when a tap on them would.
#include "minigames/keyboard/Stage10_Mini1.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "minigames/keyboard/myBtn.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kGrid = "UI/Screen/Screen_08/BtnView";
constexpr eng::Color kYellow{0.9882353f, 0.8666667f, 0.40392157f, 1};
constexpr eng::Color kRed{0.7490196f, 0.20392157f, 0.015686275f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};
const char* const kAnswers[] = {"answer_01_07", "answer_02_05", "answer_03_08", "answer_04_06"};

Stage10_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage10_Mini1>("STAGE10_MINI1");
}
std::string Key(const std::string& name) {
    return std::string(kGrid) + "/" + name;
}
eng::Color Colour(StageWorld& w, const std::string& name) {
    return w.t.Get<eng::Image>(Key(name)).color();
}
bool Usable(StageWorld& w, const std::string& name) {
    return w.t.Get<eng::Button>(Key(name)).interactable();
}
void Press(StageWorld& w, const std::string& key) {
    w.t->input().PushKey(eng::KeyEvent{key, true});
    w.t->input().PushKey(eng::KeyEvent{key, false});
    w.t.Step(1);
}

// Started, and the first grid faded in and usable (the last key is usable 1.9 s in).
void StartAndWait(StageWorld& w) {
    w.Start("Stage10_Mini1");
    w.t.Run(2.2);
}

// Taps the right key of the current question and waits for the next grid to be usable.
void AnswerRight(StageWorld& w) {
    const int q = Game(w).ansercnt;
    w.t.Tap(Key(kAnswers[q]));
    w.t.Run(q == 3 ? 0.1 : 3.5);
}

TEST(Stage10Mini1, TheGridRunsInColumnsAndRowsWithTheFirstQuestionsPictures) {
    StageWorld w{StageWorld::GameData{}};
    StartAndWait(w);
    EXPECT_EQ(w.Played("stage_sub"), 1);
    const eng::GameObject* grid = w.t->FindPath(kGrid);
    ASSERT_EQ(grid->childCount(), 9u);
    const float xs[] = {-150, 4, 158};
    const float ys[] = {-162, -237, -311};
    const Stage10_Mini1& game = Game(w);
    for (std::size_t k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        const eng::GameObject* key = grid->child(k);
        EXPECT_FLOAT_EQ(key->transform().localPosition.x, xs[k % 3]);
        EXPECT_FLOAT_EQ(key->transform().localPosition.y, ys[k / 3]);
        EXPECT_EQ(key->GetComponent<eng::Image>()->sprite(), game.sprite1[k]);
        EXPECT_GT(key->GetComponent<eng::Image>()->color().a, 0.9f);
        EXPECT_TRUE(key->GetComponent<eng::Button>()->interactable());
    }
    EXPECT_EQ(w.t.Get<eng::Image>("UI/Screen/Screen_08/QuestionObj").sprite(), game.QuestuonSprite[0]);
}

TEST(Stage10Mini1, AKeyIsUsableOnlyASecondAfterItsFadeBegan) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage10_Mini1");
    w.t.Run(1.15);
    const eng::GameObject* grid = w.t->FindPath(kGrid);
    EXPECT_TRUE(grid->child(0)->GetComponent<eng::Button>()->interactable());
    EXPECT_FALSE(grid->child(8)->GetComponent<eng::Button>()->interactable());
    // A tap on a key not yet usable counts nothing.
    w.t.Tap(Key(kAnswers[0]));
    w.t.Run(0.1);
    EXPECT_EQ(Game(w).ansercnt, 0);
}

TEST(Stage10Mini1, TheRightKeyTurnsYellowAndTheNextQuestionsKeysFollowTheOldOnes) {
    StageWorld w{StageWorld::GameData{}};
    StartAndWait(w);
    w.t.Tap(Key(kAnswers[0]));
    w.t.Step(1);
    EXPECT_EQ(Game(w).ansercnt, 1);
    EXPECT_EQ(Colour(w, kAnswers[0]), kYellow);
    // Every key stops at once, the right one too.
    for (const auto& key : w.t->FindPath(kGrid)->children())
        EXPECT_FALSE(key->GetComponent<eng::Button>()->interactable()) << key->name();
    // The last key goes 0.9 s after the tap.
    w.t.Run(0.8);
    EXPECT_NE(w.t->FindPath(Key("q1_soda")), nullptr);
    for (int i = 0; i < 120 && !w.t->FindPath(Key("q2_guitar")); ++i)
        w.t.Step(1);
    const eng::GameObject* grid = w.t->FindPath(kGrid);
    ASSERT_EQ(grid->childCount(), 9u);
    for (std::size_t k = 0; k < 9; ++k)
        EXPECT_EQ(grid->child(k)->GetComponent<eng::Image>()->sprite(), Game(w).sprite2[k]) << k;
    // The second grid comes in as fast as the first: its last key is usable 1.9 s after it was built.
    w.t.Run(1.95);
    for (const auto& key : w.t->FindPath(kGrid)->children())
        EXPECT_TRUE(key->GetComponent<eng::Button>()->interactable()) << key->name();
    EXPECT_EQ(w.t.Get<eng::Image>("UI/Screen/Screen_08/QuestionObj").sprite(), Game(w).QuestuonSprite[1]);
}

TEST(Stage10Mini1, EachWrongTapFlashesRedForAFifthOfASecond) {
    StageWorld w{StageWorld::GameData{}};
    StartAndWait(w);
    w.t.Tap("UI/Screen/Screen_08/BtnView/q1_lemon");
    w.t.Step(1);
    EXPECT_EQ(Colour(w, "q1_lemon"), kRed);
    w.t.Run(0.1);
    w.t.Tap("UI/Screen/Screen_08/BtnView/q1_lemon");
    w.t.Step(1);
    EXPECT_EQ(Colour(w, "q1_lemon"), kRed);
    w.t.Run(0.12);
    // The first flash's end already turned it back; the second's is still to come.
    EXPECT_EQ(Colour(w, "q1_lemon"), kWhite);
    w.t.Run(0.1);
    EXPECT_EQ(Colour(w, "q1_lemon"), kWhite);
    EXPECT_TRUE(Usable(w, "q1_lemon"));
    EXPECT_EQ(Game(w).ansercnt, 0);
}

TEST(Stage10Mini1, AKeyGoingAwayIsNotMadeUsableAgain) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage10_Mini1");
    // The strawberry (key 7) is usable from 1.8 s, the soda (key 8) only from 1.9 s.
    w.t.Run(1.83);
    w.t.Tap(Key("q1_apple"));
    w.t.Step(2);
    ASSERT_EQ(Colour(w, "q1_apple"), kRed);
    w.t.Tap(Key(kAnswers[0]));
    w.t.Step(1);
    ASSERT_EQ(Game(w).ansercnt, 1);
    // The apple's flash ends and the soda reaches its second while the grid goes.
    w.t.Run(0.3);
    int left = 0;
    for (const auto& key : w.t->FindPath(kGrid)->children()) {
        if (key->destroyPending()) continue;
        ++left;
        EXPECT_FALSE(key->GetComponent<eng::Button>()->interactable()) << key->name();
    }
    EXPECT_GT(left, 3);
    EXPECT_EQ(Colour(w, "q1_apple"), kWhite);
}

TEST(Stage10Mini1, TheFourthAnswerClearsOnceAndTheTypingStops) {
    StageWorld w{StageWorld::GameData{}};
    StartAndWait(w);
    EXPECT_EQ(w.Played("keybord"), 1);
    for (int q = 0; q < 4; ++q)
        AnswerRight(w);
    EXPECT_EQ(Game(w).ansercnt, 4);
    EXPECT_NE(w.StageClearFlag(10), 1);
    // The last key is gone about 1.2 s after the tap; the clear follows a second later.
    w.t.Run(1.3);
    EXPECT_EQ(w.t->FindPath(kGrid)->childCount(), 0u);
    EXPECT_EQ(w.Played("result"), 0);
    w.t.Run(1.2);
    EXPECT_EQ(w.StageClearFlag(10), 1);
    EXPECT_EQ(w.Played("result"), 1);
    const int typing = w.Played("keybord");
    w.t.Run(30.0);
    EXPECT_EQ(w.t->FindPath(kGrid)->childCount(), 0u);
    EXPECT_EQ(w.Played("result"), 1);
    EXPECT_EQ(w.Played("keybord"), typing);
    EXPECT_TRUE(w.Active("UI/ResultWindow/NextBtn"));
}

TEST(Stage10Mini1, TheTypingSoundComesASecondInAndEveryTwentyThreeSeconds) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage10_Mini1");
    w.t.Run(0.9);
    EXPECT_EQ(w.Played("keybord"), 0);
    w.t.Run(0.2);
    EXPECT_EQ(w.Played("keybord"), 1);
    w.t.Run(22.8);
    EXPECT_EQ(w.Played("keybord"), 1);
    w.t.Run(0.2);
    EXPECT_EQ(w.Played("keybord"), 2);
}

TEST(Stage10Mini1, DigitKeysPressTheGridInReadingOrderWhenATapWould) {
    struct Case {
        const char* name;
        const char* key;
        double after;   // seconds from the start before the key is pressed
        bool menuOpen;  // a window covers the grid
        int answered;   // ansercnt after the press
        bool redApple;  // key 5 flashed
    };
    const Case cases[] = {
        {"eight is the strawberry", "8", 2.2, false, 1, false},
        {"the keypad's eight too", "Keypad 8", 2.2, false, 1, false},
        {"six is the apple", "6", 2.2, false, 0, true},
        {"zero is no key", "0", 2.2, false, 0, false},
        {"a letter is no key", "A", 2.2, false, 0, false},
        {"not before the key is usable", "8", 1.2, false, 0, false},
        {"not under the menu", "8", 2.2, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageWorld w{StageWorld::GameData{}};
        w.Start("Stage10_Mini1");
        w.t.Run(c.after);
        if (c.menuOpen) {
            w.t.Tap("UI/UIHeader/MenuBtn");
            w.t.Run(0.6);
            ASSERT_TRUE(w.Active("UI/MenuWindow"));
        }
        Press(w, c.key);
        EXPECT_EQ(Game(w).ansercnt, c.answered);
        EXPECT_EQ(Colour(w, "q1_apple") == kRed, c.redApple);
    }
}

}  // namespace
}  // namespace soramine::stagetest
