// Chapter 22's phone: the sheet's events raise the phone, buzz it and start the count; the count
// shows 3, 2, 1, 0 a second apart and opens the keypad a second later; the display fills with
// dashes after the 2nd, 4th and 9th key; the right fourteen keys go on into the room, a wrong
// number plays "間違い" and its SendReset shows the number and counts again behind a fade.
#include "minigames/phone/Stage22_Mini1.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/stages/support/StageWorld.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kField = "UI/Screen/Screen_08";
constexpr const char* kPhone = "UI/Screen/Screen_08/PhoneUpWindow";
constexpr const char* kKeypad = "UI/Screen/Screen_08/PhoneUpWindow/Phone02";

Stage22_Mini1& Game(StageWorld& w) {
    return w.t.Get<Stage22_Mini1>("STAGE22_MINI1");
}

std::string CountSprite(StageWorld& w) {
    return w.t.Get<eng::Image>(std::string(kField) + "/CountDownObj").sprite();
}

// Straight to the open keypad, as the block's last row and 5 s of count leave it.
void OpenTheKeypad(StageWorld& w) {
    w.Start("Stage22_Mini1");
    w.t.Step(2);
    Game(w).SendCount();
    w.t.Run(5.2);
    ASSERT_TRUE(w.Active(kKeypad));
}

void Dial(StageWorld& w, std::initializer_list<int> keys) {
    for (int key : keys)
        Game(w).EnterTel(key);
}

TEST(Stage22Mini1, TheRowsRaiseThePhoneBuzzItAndCountTheNumberDown) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage22_Mini1");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub"), 1);
    Stage22_Mini1& game = Game(w);
    const float below = w.t.Object(kPhone).transform().localPosition.y;
    EXPECT_LT(below, -800);
    game.SendPhonShow();
    game.SendCall();
    w.t.Run(1.0);
    EXPECT_FLOAT_EQ(w.t.Object(kPhone).transform().localPosition.y, below) << "only at the next row";
    game.SerifShowNowrow(3);
    EXPECT_FALSE(game.isPhoneShow);
    EXPECT_FALSE(game.isSendCall);
    w.t.Run(0.6);
    EXPECT_FLOAT_EQ(w.t.Object(kPhone).transform().localPosition.y, 0);
    EXPECT_EQ(w.Played("baibu"), 0);
    w.t.Run(0.5);
    EXPECT_EQ(w.Played("baibu"), 1) << "a second after the row";

    game.SendCount();
    EXPECT_TRUE(w.Active(std::string(kField) + "/CountDownObj"));
    EXPECT_TRUE(w.Active(std::string(kField) + "/Bar"));
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        w.t.Run(1.0);
        seen.push_back(CountSprite(w));
        EXPECT_FALSE(w.Active(kKeypad)) << i;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"digits/3", "digits/2", "digits/1", "digits/0"}));
    w.t.Run(1.0);
    EXPECT_TRUE(w.Active(kKeypad));
    EXPECT_FALSE(w.Active(std::string(kPhone) + "/Phone01"));
    EXPECT_FALSE(w.Active(std::string(kKeypad) + "/Block"));
}

TEST(Stage22Mini1, TheDisplayFillsInGroupsAndIgnoresKeysItHasNoPlaceFor) {
    StageWorld w{StageWorld::GameData{}};
    OpenTheKeypad(w);
    Stage22_Mini1& game = Game(w);
    Dial(w, {10, 8});
    EXPECT_FALSE(w.Active(std::string(kKeypad) + "/dash1"));
    Dial(w, {1});
    EXPECT_TRUE(w.Active(std::string(kKeypad) + "/dash1"));
    EXPECT_EQ(w.t.Get<eng::Image>(std::string(kKeypad) + "/tel01").sprite(), "digits/0");
    EXPECT_EQ(w.t.Get<eng::Image>(std::string(kKeypad) + "/tel02").sprite(), "digits/8");
    Dial(w, {1, 4});
    EXPECT_TRUE(w.Active(std::string(kKeypad) + "/dash2"));
    // No key has these indices: nothing is dialled.
    Dial(w, {-1, 12, 1000});
    EXPECT_EQ(game.TelCount, 5);
    Dial(w, {4, 5, 11, 8});
    EXPECT_FALSE(w.Active(std::string(kKeypad) + "/dash3"));
    Dial(w, {4});
    EXPECT_TRUE(w.Active(std::string(kKeypad) + "/dash3"));
}

TEST(Stage22Mini1, TheRightNumberGoesIntoTheRoom) {
    StageWorld w{StageWorld::GameData{}};
    OpenTheKeypad(w);
    Dial(w, {10, 8, 1, 1, 4, 4, 5, 11, 8, 4, 4, 2, 7});
    EXPECT_FALSE(w.Active(std::string(kKeypad) + "/Block"));
    Dial(w, {3});
    EXPECT_TRUE(w.Active(std::string(kKeypad) + "/Block"));
    // A fifteenth key while the check runs has no place: nothing happens.
    Dial(w, {3});
    EXPECT_EQ(Game(w).TelCount, 14);
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage22");
}

TEST(Stage22Mini1, AWrongNumberIsShownAndCountedAgainBehindAFade) {
    StageWorld w{StageWorld::GameData{}};
    OpenTheKeypad(w);
    Stage22_Mini1& game = Game(w);
    Dial(w, {10, 8, 1, 1, 4, 4, 5, 11, 8, 4, 4, 2, 7, 9});
    w.t.Run(0.5);
    EXPECT_NE(w.SerifText().find("見つかりません"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    EXPECT_FALSE(game.isSendReset);
    EXPECT_TRUE(w.Active(std::string(kField) + "/FadeBlack"));
    w.t.Run(3.0);  // in at 0.03 a frame, out at 0.02
    EXPECT_FALSE(w.Active(std::string(kField) + "/FadeBlack"));
    EXPECT_EQ(game.TelCount, 0);
    EXPECT_TRUE(w.Active(std::string(kPhone) + "/Phone01"));
    EXPECT_FALSE(w.Active(kKeypad));
    for (const char* place : {"/tel01", "/tel14", "/dash1", "/dash3"})
        EXPECT_FALSE(w.t.Object(std::string(kKeypad) + place).activeSelf()) << place;
    w.t.Run(5.5);
    EXPECT_TRUE(w.Active(kKeypad));
    EXPECT_EQ(w.world().activeSceneName(), "Stage22_Mini1");
}

}  // namespace
}  // namespace soramine::stagetest
