// How the mini-games of chapters 2 to 11 end, one kind each: the result at once, the way into the
// chapter's room, and the hand-over to the room. What is recorded and which scene follows.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "minigames/clock/Stage8_Mini1.h"
#include "minigames/phone/Stage22_Mini1.h"
#include "minigames/tap/Stage14_Mini1.h"
#include "minigames/words/Stage20_Mini1.h"
#include "minigames/words/Stage5_Mini1.h"
#include "tests/stages/support/Finger.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

struct EndingCase {
    const char* scene;
    std::function<void(StageWorld&)> win;
    int stage;
    int clearFlagAfter;      // the chapter's stageclear_flg once the game is won
    bool resultWindow;       // the result window comes up in the mini-game's own scene
    const char* sceneAfter;  // the scene 3 s after the win
    int resultSounds;
};

void SendThreeTimes(StageWorld& w) {
    w.t.Run(2.5);
    for (int i = 0; i < 3; ++i) {
        w.t.Tap("UI/Screen/Screen_08/SendBtn");
        w.t.Run(4.0);
    }
}

// The chapter-opening games keep their card; its closing plays "ノベル1".
void ReadTheOpening(StageWorld& w) {
    w.t.Run(2.6);
    w.t.Tap("UI/ChapterWindow/bg");
    w.t.Run(1.0);
    ASSERT_TRUE(w.ReadToEnd());
}

void PedalAllTheWay(StageWorld& w, const char* pedal, double settle) {
    ReadTheOpening(w);
    w.t.Run(settle);
    Finger finger(w.t, pedal);
    finger.Down();
    for (int i = 0; i < 34; ++i) {
        finger.To({-100, -300});
        finger.To({-100, -120});
        finger.To({100, -120});
        finger.To({100, -300});
    }
    finger.Up();
}

void PedalToTheTop(StageWorld& w) {
    PedalAllTheWay(w, "UI/Screen/Screen_08/Maker", 0);
}

// The ride home slides in for a second once its opening has been read.
void PedalHome(StageWorld& w) {
    PedalAllTheWay(w, "UI/Screen/Screen_08/Ride/Maker", 1.1);
}

void TidyEverything(StageWorld& w) {
    ReadTheOpening(w);
    for (const char* item :
         {"book", "petbottle", "towei_white", "gomi", "towei_orange", "phone", "picture02"}) {
        w.t.Tap(std::string("UI/Screen/Screen_08/") + item);
        w.t.Run(0.3);
    }
}

// The five kind words, each tapped once it floats up.
void SayTheKindWords(StageWorld& w) {
    w.t.Run(1.2);
    ASSERT_TRUE(w.ReadToEnd());
    auto& game = w.t.Get<Stage5_Mini1>("STAGE5_MINI1");
    for (int said = 0; said < 5; ++said) {
        eng::GameObject* right = nullptr;
        for (double t = 0; t < 20 && !right; t += 0.5) {
            for (const auto& b : w.t.Object("UI/Screen/Screen_08/wordsbox").children()) {
                if (!b->destroyPending() && b->GetComponent<eng::Image>()->raycastTarget() &&
                    game.IsRightWord(WordBubbleGame::WordOf(*b)))
                    right = b.get();
            }
            if (!right) w.t.Run(0.5);
        }
        ASSERT_NE(right, nullptr);
        game.TouchiFukidashiEvent(right);
        w.t.Step();
    }
}

// Round and round the clock, in big clockwise steps, until the day has gone by.
void TurnTheDayAway(StageWorld& w) {
    w.t.Run(0.5);
    Finger finger(w.t, "UI/Screen/Screen_08/ClockPanel/Maker");
    finger.Down();
    for (int i = 0; i < 400; ++i) {
        const float rad = static_cast<float>(i % 12) * 0.5236f;
        finger.To({160 * std::sin(rad), 160 * std::cos(rad)});
    }
    finger.Up();
}

// The tap held down until the cup is full, in two presses, and the second the result waits.
void FillTheCup(StageWorld& w) {
    w.t.Run(0.5);
    for (int press = 0; press < 2; ++press) {
        const eng::Vec2 handle = w.t.CanvasPointOf("UI/Screen/Screen_08/Totte");
        w.t.Press(handle);
        w.t.Step(80);
        w.t.Release(handle);
        w.t.Step();
    }
    w.t.Run(1.1);
}

// Chapter 13: the opening block read while the exchange runs by itself, then three sends.
void ReadThenSendThreeTimes(StageWorld& w) {
    w.t.Run(1.0);
    ASSERT_TRUE(w.ReadToEnd());
    for (int i = 0; i < 3; ++i) {
        w.t.Run(4.0);
        w.t.Tap("UI/Screen/Screen_08/SendBtn");
    }
}

// The six pieces of sushi, one after another.
void EatTheSushi(StageWorld& w) {
    w.t.Run(1.0);
    for (int n = 1; n <= 6; ++n) {
        w.t.Tap("UI/Screen/Screen_08/sushi" + std::to_string(n));
        w.t.Run(0.3);
    }
    w.t.Run(1.5);
}

// Side to side over her shoes until they are clean, and the second the clear routine waits.
void BrushTheShoes(StageWorld& w) {
    w.t.Run(0.5);
    Finger finger(w.t, "UI/Screen/Screen_08/Brushi");
    finger.Down();
    finger.Sweeps(51, -150, 150, 100);
    finger.Up();
    w.t.Run(1.2);
}

// Side to side over the sea photo until the dust is gone, and the second the clear routine waits.
void WipeThePhoto(StageWorld& w) {
    w.t.Run(0.5);
    Finger finger(w.t, "UI/Screen/Screen_08/Brushi");
    finger.Down();
    finger.Sweeps(51, -120, 120, 50);
    finger.Up();
    w.t.Run(1.2);
}

// Her hair: twenty side-to-side sweeps of the foam.
void WashHerHair(StageWorld& w) {
    w.t.Run(0.5);
    Finger finger(w.t, "UI/Screen/Screen_08/Controll");
    finger.Down();
    finger.Sweeps(20, -80, 100, -240);
    finger.Up();
    w.t.Run(1.2);
}

// Round the laundry clock until the shade has gone (the clock is put away then), then the block
// that clears the chapter.
void WashTheMorningAway(StageWorld& w) {
    w.t.Run(0.5);
    const auto& game = w.t.Get<Stage8_Mini1>("STAGE8_MINI1");
    Finger finger(w.t, "UI/Screen/Screen_08/ClockPanel/Maker");
    finger.Down();
    for (int i = 0; i < 400 && !game.isClear; ++i) {
        const float rad = static_cast<float>(i % 12) * 0.5236f;
        finger.To({160 * std::sin(rad), 160 * std::cos(rad)});
    }
    finger.Up();
    w.t.Run(0.5);
    ASSERT_TRUE(w.ReadToEnd());
}

// Her quiz: each grid is usable about 2 s after it is built; the right keys in turn.
void AnswerHerQuiz(StageWorld& w) {
    w.t.Run(2.2);
    for (const char* right : {"answer_01_07", "answer_02_05", "answer_03_08", "answer_04_06"}) {
        w.t.Tap(std::string("UI/Screen/Screen_08/BtnView/") + right);
        w.t.Run(3.5);
    }
}

// The box's opening block read, the rabbit and the programmes moved off the album, the album tapped.
void FindTheAlbum(StageWorld& w) {
    w.t.Run(1.2);
    ASSERT_TRUE(w.ReadToEnd());
    for (auto [thing, to] : {std::pair{"usagi", eng::Vec2{-230, -220}},
                             {"program1", eng::Vec2{-220, 250}},
                             {"program2", eng::Vec2{220, 200}}}) {
        Finger finger(w.t, std::string("UI/Screen/Screen_08/") + thing);
        finger.Down();
        finger.To(to);
        finger.Up();
        w.t.Run(0.3);
    }
    w.t.Tap("UI/Screen/Screen_08/album");
    w.t.Run(1.5);
}

// Round and round the grip of her wheelchair until the courtyard walk is done.
void PushTheChair(StageWorld& w) {
    w.t.Run(0.5);
    Finger finger(w.t, "UI/Screen/Screen_08/Maker");
    finger.Down();
    for (int i = 0; i < 34; ++i) {
        finger.To({-100, -300});
        finger.To({-100, -120});
        finger.To({100, -120});
        finger.To({100, -300});
    }
    finger.Up();
    w.t.Run(1.2);
}

// Her camera: the finder pinched small and held through the count, the shutter, the photo.
void TakeThePhoto(StageWorld& w) {
    w.t.Run(1.0);
    w.t.Pinch({0, 0}, 700, 60, 20);
    w.t.Pinch({0, 0}, 700, 60, 20);
    w.t.Run(5.0);
}

// Chapter 14: six pushes of the pump, each while the needle is high, and their bounces.
void PumpTheTyre(StageWorld& w) {
    auto& game = w.t.Get<Stage14_Mini1>("STAGE14_MINI1");
    for (int push = 0; push < 6; ++push) {
        for (int frame = 0; frame < 300 && !game.isGuageSucess; ++frame)
            w.t.Step();
        w.t.Tap("UI/Screen/Screen_08/handle");
        w.t.Run(2.1);
    }
    w.t.Run(1.0);
}

// Chapter 20: 25 true words of his vows, each tapped once it floats up.
void SayTheVows(StageWorld& w) {
    w.t.Run(1.2);
    ASSERT_TRUE(w.ReadToEnd());
    auto& game = w.t.Get<Stage20_Mini1>("STAGE20_MINI1");
    for (int said = 0; said < 25; ++said) {
        eng::GameObject* right = nullptr;
        for (double t = 0; t < 20 && !right; t += 0.2) {
            for (const auto& b : w.t.Object("UI/Screen/Screen_08/wordsbox").children()) {
                if (!b->destroyPending() && b->GetComponent<eng::Image>()->raycastTarget() &&
                    game.IsRightWord(WordBubbleGame::WordOf(*b)))
                    right = b.get();
            }
            if (!right) w.t.Run(0.2);
        }
        ASSERT_NE(right, nullptr);
        game.TouchiFukidashiEvent(right);
        w.t.Step();
    }
}

// The count run out, then the shop's number keyed in.
void DialTheShop(StageWorld& w) {
    w.t.Step(2);
    auto& game = w.t.Get<Stage22_Mini1>("STAGE22_MINI1");
    game.SendCount();
    w.t.Run(5.2);
    for (int key : Stage22_Mini1::kNumber)
        game.EnterTel(key);
    w.t.Run(0.5);
}

class ChapterMiniEndings : public ::testing::TestWithParam<EndingCase> {};

TEST_P(ChapterMiniEndings, EachEndsItsOwnWay) {
    const EndingCase& c = GetParam();
    StageWorld w{StageWorld::GameData{}};
    w.Start(c.scene);
    c.win(w);
    EXPECT_EQ(w.StageClearFlag(c.stage), c.clearFlagAfter);
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), c.sceneAfter);
    EXPECT_EQ(w.Active("UI/ResultWindow/NextBtn"), c.resultWindow);
    EXPECT_EQ(w.Played("result"), c.resultSounds);
}

INSTANTIATE_TEST_SUITE_P(
    Chapters2To4, ChapterMiniEndings,
    ::testing::Values(EndingCase{"Stage2_Mini1", SendThreeTimes, 2, 1, true, "Stage2_Mini1", 0},
                      EndingCase{"Stage3_Mini1", PedalToTheTop, 3, 9, false, "Stage3", 0},
                      EndingCase{"Stage4_Mini1", TidyEverything, 4, 9, false, "Stage4", 0},
                      EndingCase{"Stage6_Mini1", PedalHome, 6, 9, false, "Stage6", 0}),
    [](const auto& param) { return std::string(param.param.scene); });
INSTANTIATE_TEST_SUITE_P(Chapter5, ChapterMiniEndings,
                         ::testing::Values(EndingCase{"Stage5_Mini1", SayTheKindWords, 5, 1, true,
                                                      "Stage5_Mini1", 1}),
                         [](const auto& param) { return std::string(param.param.scene); });

INSTANTIATE_TEST_SUITE_P(Chapter7, ChapterMiniEndings,
                         ::testing::Values(EndingCase{"Stage7_Mini1", TurnTheDayAway, 7, 1, true,
                                                      "Stage7_Mini1", 1}),
                         [](const auto& param) { return std::string(param.param.scene); });

INSTANTIATE_TEST_SUITE_P(Chapter11, ChapterMiniEndings,
                         ::testing::Values(EndingCase{"Stage11_Mini1", FillTheCup, 11, 1, true,
                                                      "Stage11_Mini1", 1}),
                         [](const auto& param) { return std::string(param.param.scene); });

INSTANTIATE_TEST_SUITE_P(
    Chapter13, ChapterMiniEndings,
    ::testing::Values(EndingCase{"Stage13_Mini1", ReadThenSendThreeTimes, 13, 9, false, "Stage13_Mini2", 0},
                      EndingCase{"Stage13_Mini2", TurnTheDayAway, 13, 1, true, "Stage13_Mini2", 1}),
    [](const auto& param) { return std::string(param.param.scene); });

INSTANTIATE_TEST_SUITE_P(Chapter12, ChapterMiniEndings,
                         ::testing::Values(EndingCase{"Stage12_Mini1", EatTheSushi, 12, 1, true,
                                                      "Stage12_Mini1", 1}),
                         [](const auto& param) { return std::string(param.param.scene); });

INSTANTIATE_TEST_SUITE_P(Chapter9, ChapterMiniEndings,
                         ::testing::Values(EndingCase{"Stage9_Mini1", BrushTheShoes, 9, 1, true,
                                                      "Stage9_Mini1", 1}),
                         [](const auto& param) { return std::string(param.param.scene); });

INSTANTIATE_TEST_SUITE_P(Chapter8, ChapterMiniEndings,
                         ::testing::Values(EndingCase{"Stage8_Mini1", WashTheMorningAway, 8, 1, true,
                                                      "Stage8_Mini1", 1}),
                         [](const auto& param) { return std::string(param.param.scene); });

INSTANTIATE_TEST_SUITE_P(Chapter10, ChapterMiniEndings,
                         ::testing::Values(EndingCase{"Stage10_Mini1", AnswerHerQuiz, 10, 1, true,
                                                      "Stage10_Mini1", 1}),
                         [](const auto& param) { return std::string(param.param.scene); });

INSTANTIATE_TEST_SUITE_P(Chapter16, ChapterMiniEndings,
                         ::testing::Values(EndingCase{"Stage16_Mini1", WipeThePhoto, 16, 1, true,
                                                      "Stage16_Mini1", 1}),
                         [](const auto& param) { return std::string(param.param.scene); });

INSTANTIATE_TEST_SUITE_P(Chapter19, ChapterMiniEndings,
                         ::testing::Values(EndingCase{"Stage19_Mini1", FindTheAlbum, 19, 1, true,
                                                      "Stage19_Mini1", 1}),
                         [](const auto& param) { return std::string(param.param.scene); });

// Her canvas takes the same side-to-side strokes as the shoes of chapter 9.
INSTANTIATE_TEST_SUITE_P(Chapter18, ChapterMiniEndings,
                         ::testing::Values(EndingCase{"Stage18_Mini1", BrushTheShoes, 18, 1, true,
                                                      "Stage18_Mini1", 1}),
                         [](const auto& param) { return std::string(param.param.scene); });

INSTANTIATE_TEST_SUITE_P(Chapter15, ChapterMiniEndings,
                         ::testing::Values(EndingCase{"Stage15_Mini1", TakeThePhoto, 15, 1, true,
                                                      "Stage15_Mini1", 1}),
                         [](const auto& param) { return std::string(param.param.scene); });

INSTANTIATE_TEST_SUITE_P(Chapter20, ChapterMiniEndings,
                         ::testing::Values(EndingCase{"Stage20_Mini1", SayTheVows, 20, 1, true,
                                                      "Stage20_Mini1", 1}),
                         [](const auto& param) { return std::string(param.param.scene); });

INSTANTIATE_TEST_SUITE_P(Chapter17, ChapterMiniEndings,
                         ::testing::Values(EndingCase{"Stage17_Mini1", WashHerHair, 17, 1, true,
                                                      "Stage17_Mini1", 1}),
                         [](const auto& param) { return std::string(param.param.scene); });

INSTANTIATE_TEST_SUITE_P(Chapter21, ChapterMiniEndings,
                         ::testing::Values(EndingCase{"Stage21_Mini1", PushTheChair, 21, 1, true,
                                                      "Stage21_Mini1", 1}),
                         [](const auto& param) { return std::string(param.param.scene); });

INSTANTIATE_TEST_SUITE_P(Chapter14, ChapterMiniEndings,
                         ::testing::Values(EndingCase{"Stage14_Mini1", PumpTheTyre, 14, 1, true,
                                                      "Stage14_Mini1", 1}),
                         [](const auto& param) { return std::string(param.param.scene); });

INSTANTIATE_TEST_SUITE_P(Chapter22, ChapterMiniEndings,
                         ::testing::Values(EndingCase{"Stage22_Mini1", DialTheShop, 22, 9, false, "Stage22",
                                                      0}),
                         [](const auto& param) { return std::string(param.param.scene); });

}  // namespace
}  // namespace soramine::stagetest
