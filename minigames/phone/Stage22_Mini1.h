#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "minigames/MiniGameScript.h"

namespace eng {
class Image;
}

namespace soramine {

// Chapter 22 opens in the hospital corridor: the costume shop's automated line wants the
// reservation number, which comes by text and shows only while a count of four runs. Then the
// keypad opens and he keys in the fourteen keys from memory. A wrong number plays "間違い" and,
// behind a short fade to black, the number is shown and counted down again.
class Stage22_Mini1 : public MiniGameScript {
    ENG_COMPONENT(Stage22_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage22_Mini1>& c);

    static constexpr int kKeys = 12;
    static constexpr int kDigits = 14;
    static constexpr int kCountFrom = 4;
    // The reservation number as key indices (the keypad's labels: 9 1 2 3 4 5 ＊ 7 8 ＃ 0 6).
    static constexpr std::array<int, kDigits> kNumber{10, 8, 1, 1, 4, 4, 5, 11, 8, 4, 4, 2, 7, 3};
    static constexpr float kFadeInSpeed = 0.03f, kFadeOutSpeed = 0.02f;

    Stage22_Mini1();

    eng::Ref<eng::GameObject> PhoneUpWindow;
    eng::Ref<eng::GameObject> CountDownObj, Bar;
    std::vector<std::string> CountSprites;  // the count's pictures 0 to 4
    int CountNum = kCountFrom;
    eng::Ref<eng::GameObject> Phone01, Phone02;  // the text with the number; the keypad
    std::vector<std::string> TelNos;             // key pictures 0 to 11
    std::vector<eng::Ref<eng::GameObject>> TelNosObj;
    std::vector<eng::Ref<eng::GameObject>> Haihuns;
    std::array<int, kDigits> Ansers{};
    int TelCount = 0;
    eng::Ref<eng::GameObject> Block;
    eng::Ref<eng::GameObject> FadeBlack;
    bool isPhoneShow = false, isSendCount = false, isSendReset = false, isSendCall = false;

    // Sheet events.
    void SendPhonShow() { isPhoneShow = true; }
    void SendCount();
    void SendCall() { isSendCall = true; }
    void SendReset() { isSendReset = true; }
    // A key of the phone's keypad, 0 to 11.
    void EnterTel(int i);

    eng::Routine CountDownStart();
    eng::Routine PhoneSe();
    eng::Routine Minigame1Clear();
    eng::Routine ResetRoutine();

private:
    void Check();
    void SlidePhoneUp();
    eng::Image* ImageOf(const eng::Ref<eng::GameObject>& object) const;
    void ShowCountPicture(int n);
};

}  // namespace soramine
