#pragma once

#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "stages/PhoneItemStage.h"

namespace soramine {

// Chapter 6, back home from the hospital: he parks the bicycle and checks her mailbox in the
// building's entrance hall. Its rotary dial opens to her order, left 2, right 1, left 2, right 3,
// which she has sent to his phone (first slot of the bar). Ten turns that do not open it start
// the dial over. The chapter ends straight in the result.
class Stage6 : public PhoneItemStage {
    ENG_COMPONENT(Stage6)
public:
    static void Describe(eng::ClassBuilder<Stage6>& c);

    static constexpr int kClicksPerTurn = 36;  // degrees: ten clicks make a full turn
    static constexpr float kTurnSeconds = 0.3f;

    Stage6();

    eng::Ref<eng::GameObject> Dial;      // the dial in the mailbox close-up; opens the dial's window
    eng::Ref<eng::GameObject> DialOpen;  // the opened mailbox
    eng::Ref<eng::GameObject> CloseBtn;
    eng::Ref<eng::GameObject> DialUp;  // the dial picture that turns
    eng::Ref<eng::GameObject> DialUpWindow;
    bool isSendDial = false;
    bool isMovePost = false;
    bool isFirestPost = false;
    std::vector<bool> isTapCount = std::vector<bool>(10, false);    // one mark per turn since the reset
    std::vector<bool> isSucessCount = std::vector<bool>(4, false);  // the combination's four steps
    int cnt = 0;          // net clicks: -1 per left turn, +1 per right turn
    int rotationNum = 0;  // the dial picture's angle

    // Sheet events.
    void SendDial() { isSendDial = true; }
    void Sendmove() { isMovePost = true; }
    // From Personal, the mailbox.
    void OnPointerDownPersonalEvent(eng::GameObject* obj);
    void CloseWindowUp();
    // Bound to the closed ways out of the hall.
    void NoMove() { Serif("部屋移動NO"); }
    void NoParkingMove() { Serif("駐車場移動NO"); }
    // The dial's arrows: 左回し and 右回し.
    void LockNo1_1() { Turn(-1); }
    void LockNo1_2() { Turn(+1); }

    bool Opened() const;

protected:
    void OnPhoneScreenOpen() override { PlaySe("serif_tap2"); }
    void OnPhoneScreenClose() override { PlaySe("keyboard1"); }
    void OnDelayElapsed() override;

private:
    void Turn(int clicks);
    // The turn just marked (1 to 10), or 0 when all ten are marked already.
    int MarkTurn();
    void CheckStep(int turn, int clicks);
    void ResetDial();
    void RotatePicture();
    eng::Routine FirstLook();
};

}  // namespace soramine
