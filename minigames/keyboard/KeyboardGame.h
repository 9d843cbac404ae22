#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "minigames/MiniGameScript.h"

namespace soramine {

// What sets one keyboard game apart.
struct KeyboardShape {
    std::string music;
    std::array<std::string, 4> answers;  // per question, the right key's picture name
};

// Base of the keyboard quiz: for each of four questions a question picture fades in over a
// 3 x 3 grid of picture keys built from the template "10_Mini_btn". The key with the answer's
// picture turns yellow and the grid goes; any other key flashes red. After the fourth right
// answer the result comes up. A typing sound plays now and then until then.
//
// The desktop's digit keys 1 to 9 press the grid's keys in reading order (1 the top left, 9 the
// bottom right), and only when a tap on that key would reach it.
class KeyboardGame : public MiniGameScript {
public:
    static void Describe(eng::ClassBuilder<KeyboardGame>& c);

    static constexpr int kQuestions = 4;
    static constexpr int kKeys = 9;
    static constexpr const char* kKeyTemplate = "10_Mini_btn";

    std::vector<std::string> sprite1, sprite2, sprite3, sprite4;  // key pictures, keys 0 to 8
    std::vector<std::string> QuestuonSprite;                      // the question pictures
    std::vector<std::string> QuestionTexts;                       // written over them
    std::vector<std::string> anserwords;
    int ansercnt = 0;
    bool isClearFlg = false;
    bool isDocnt = true;
    std::vector<float> posxs = {-150, 4, 158};
    float top_posy = -162, center_posy = -237, bottom_posy = -311;
    float posx = 0, posy = 0;
    int n = 0;
    float f = 0;
    float ff = 0;
    eng::Ref<eng::GameObject> BtnView;
    eng::Ref<eng::GameObject> QuestionObj;
    int btnNum = 0;

    void Update(float dt) override;
    // Received and ignored: the quiz has no dialogue.
    void SerifShowNowrow(int /*row*/) override {}
    void SerifShowFinishrow(int /*row*/) override {}

    // A key tapped.
    void myCheck(eng::GameObject* obj);
    void MakeBtn(int mode);
    void QuestionShow();
    int GetBtnNum();
    void Sucess();
    void NoSucess(eng::GameObject* obj);

    eng::Routine keybordSeWait();
    eng::Routine Minigame1Clear();
    eng::Routine ShowBtn(eng::GameObject* key);
    eng::Routine HideBtn(eng::GameObject* key);
    eng::Routine NgColorBack(eng::GameObject* key);
    eng::Routine QuestionHide();

    // The grid's key that digit key `digit` (1 to 9) presses; null for any other number.
    eng::GameObject* KeyForDigit(int digit) const;
    // "1" .. "9" of the main row or the keypad; 0 for any other key.
    static int DigitOf(std::string_view key);

protected:
    explicit KeyboardGame(KeyboardShape shape);
    void OnGameStart() override;

private:
    const std::vector<std::string>* PicturesOf(int mode) const;
    // Replaces the object's fades by one in the given direction.
    void Fade(eng::GameObject* obj, bool in, bool destroyAtEnd = false);
    void PressDigit(int digit);
    void QuestionLabelFollowsPicture();

    KeyboardShape shape_;
};

}  // namespace soramine
