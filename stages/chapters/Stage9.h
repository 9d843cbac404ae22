#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "stages/StageScript.h"

namespace soramine {

// Chapter 9, alone in the flat: he cannot find his house key. Her reply on his phone sends him to
// the pocket of the cardigan in the laundry, whose note gives the entrance key box's code; the
// spare key inside ends the room on her dusty shoes, which the mini-game brushes clean.
class Stage9 : public StageScript {
    ENG_COMPONENT(Stage9)
public:
    static void Describe(eng::ClassBuilder<Stage9>& c);

    static constexpr float kPhoneAwayY = 1228;
    static constexpr float kPhoneSeconds = 0.5f;

    Stage9();

    eng::Ref<eng::GameObject> BoxOpenObj;     // the key box standing open, the key inside
    eng::Ref<eng::GameObject> Dummy;          // the closed box's picture, hidden once it opens
    eng::Ref<eng::GameObject> Shoes;          // her shoes by the door, opened as a close-up
    eng::Ref<eng::GameObject> UPWindow;       // the close-up window
    eng::Ref<eng::GameObject> keyItem;        // the key's close-up
    eng::Ref<eng::GameObject> PhoneUpWindow;  // his phone's screen
    bool isKagi = false;
    bool isKutu = false;

    // Sheet events (next row).
    void SendKagi() { isKagi = true; }
    void SendKutu() { isKutu = true; }
    // From EntraceBox, once its wheels read 1-4-5-6-9.
    void BoClearEvent();
    // Nothing sends it; kept so that a stray message finds a receiver that does nothing.
    void BoxClearEvent() {}
    // Bound to the exits he cannot take without the key.
    void NoMove();
    // The spare key in the open box.
    void OnPointerDownKeyEvent(eng::GameObject* obj);
    void PhoneUpWindowClose();
};

}  // namespace soramine
