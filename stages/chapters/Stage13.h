#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "stages/PhoneItemStage.h"

namespace soramine {

// Chapter 13, the parcel: in her room she asks him to fetch a parcel from the delivery box at
// home. In the entrance hall the box wants a PIN; he asks her on the phone, her answer comes in,
// and 0-2-3 opens the box. The closed exits only remind him why he came.
class Stage13 : public PhoneItemStage {
    ENG_COMPONENT(Stage13)
public:
    static void Describe(eng::ClassBuilder<Stage13>& c);

    static constexpr float kBlackFadeSpeed = 0.06f;
    static constexpr double kMoveHomeSeconds = 1.0;
    static constexpr double kFirstMessageSeconds = 1.0;
    static constexpr double kMessageGapSeconds = 2.0;

    Stage13();

    eng::Ref<eng::GameObject> MainBlocker;    // over the hospital view once he has left it
    eng::Ref<eng::GameObject> BoxClearImage;  // the delivery box, open
    bool isFirestPhone = true;
    eng::Ref<eng::GameObject> ScreenLamp, LapmObj;  // the box's lamp in the view and in the close-up
    bool isSendMove = false, issendPhone = false, isSendClear = false;
    bool is_movecomplete = false;
    eng::Ref<eng::GameObject> BlackBg;
    eng::Ref<eng::GameObject> CloseBtn;
    eng::Ref<eng::GameObject> PhoneBtn;
    eng::Ref<eng::GameObject> Blocker, Blocker2;  // covers over the lock until her answer is in
    bool isBlokerEvent = false;
    bool isPhoneCloseFlg = false;
    eng::Ref<eng::GameObject> Menmessage, Womanmessage;

    // Sheet events (block end).
    void SendMove() { isSendMove = true; }
    void SendPhone() { issendPhone = true; }
    void SendClear() { isSendClear = true; }
    // From Share: the lock reads 0-2-3 / the cover over the lock was touched.
    void ClearEvent();
    void OnPointerDownBlokerEvent(eng::GameObject* obj);
    // Bound to the hall's closed exits.
    void NoMove();
    // The phone screen stays until her answer has been read.
    void PhoneUpWindowClose();

    void TranceMoveComplete() override;

    eng::Routine PhoneMessages();
    eng::Routine MoveHome();

protected:
    void OnPhoneScreenOpen() override;

private:
    void SetCoversTakeTaps(bool on);
};

}  // namespace soramine
