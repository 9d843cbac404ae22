#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "stages/StageScript.h"

namespace eng {
class ScrollRect;
}

namespace soramine {

// Chapter 3, at the hospital entrance: his phone buzzes, her messages come in one by one with
// photos of her candy tin, and she asks how many are left; the right four digits bring her answer,
// and the chapter ends straight in the result (with a one-time request for a store review).
class Stage3 : public StageScript {
    ENG_COMPONENT(Stage3)
public:
    static void Describe(eng::ClassBuilder<Stage3>& c);

    static constexpr int kMessages = 6;
    static constexpr std::array<int, 4> kAnswer = {0, 7, 1, 6};

    Stage3();

    eng::Ref<eng::GameObject> MoveArea;    // the move buttons' area, hidden once the phone is up
    eng::Ref<eng::GameObject> PhoneBlock;  // covers the phone while messages arrive
    eng::Ref<eng::GameObject> SendView;    // opens the answer input
    eng::Ref<eng::GameObject> Phone;
    eng::Ref<eng::GameObject> View1, View2, View3, View4, View5, View6;
    bool isPohoneUp = false;
    bool isSendStart = false;
    bool isView1 = false, isView2 = false, isView3 = false, isView4 = false, isView5 = false, isView6 = false;
    eng::Ref<eng::ScrollRect> scrollrect;
    eng::Ref<eng::GameObject> Content;
    eng::Ref<eng::GameObject> Memo1View, Memo2View, Memo3View, Memo4View;
    eng::Ref<eng::GameObject> InputView;
    std::vector<std::string> Inputsprites;          // the digits 0 to 9
    std::vector<eng::Ref<eng::GameObject>> Inputs;  // the four digit images
    int num1 = 0, num2 = 0, num3 = 0, num4 = 0;

    // Sheet events.
    void SendPhoneUp() { isPohoneUp = true; }
    void SendStart() { isSendStart = true; }
    // No room object of this chapter sends it.
    void OnPointerDownFreezerPhotoEvent(eng::GameObject* /*obj*/) {}

    // Bound to the chat's messages, the memo panels' close controls and the answer input.
    void View1Down() { ShowMemo(Memo1View, true); }
    void View2Down() { ShowMemo(Memo2View, true); }
    void View3Down() { ShowMemo(Memo3View, true); }
    void View4Down() { ShowMemo(Memo4View, true); }
    void View1Close() { ShowMemo(Memo1View, false); }
    void View2Close() { ShowMemo(Memo2View, false); }
    void View3Close() { ShowMemo(Memo3View, false); }
    void View4Close() { ShowMemo(Memo4View, false); }
    void SendViewOpen();
    void SendViewClose();
    void Input01() { TurnDigit(num1, 0); }
    void Input02() { TurnDigit(num2, 1); }
    void Input03() { TurnDigit(num3, 2); }
    void Input04() { TurnDigit(num4, 3); }

    // Shows the next message of the chat, as the messages shown so far allow.
    eng::Routine MailSendView();
    void EscapeClearEvent() override;

    // Which message comes next: 0 to 5, or -1 when the ones shown are not the first few in order.
    int NextMessage() const;

protected:
    void OnStageStart() override;
    void OnDelayElapsed() override;

private:
    eng::Routine BaibuWait();
    eng::Routine ScrollToBottom();
    eng::Routine PhoneDown();
    void ShowMemo(const eng::Ref<eng::GameObject>& memo, bool show);
    void TurnDigit(int& digit, std::size_t image);
    void CheckAnswer();
    void LayOutChat();
    void RequestReviewOnce();

    std::array<bool*, kMessages> shown_;
    std::array<eng::Ref<eng::GameObject>*, kMessages> views_;
};

}  // namespace soramine
