/*
 * Wires the combination lock to messages: a press blocks input, runs Init, zeroes addTime and then
 * forwards the key-down event; success forwards the clear event.
 */
#include "stages/objects/parking/Key.h"
#include "core/MessageNames.h"

namespace soramine {

void Key::Describe(eng::ClassBuilder<Key>& c) {
    c.Inherit<NumberLock>().Op("OnPointerDownKeyEvent", &Key::OnPointerDownKeyEvent);
    AddWheels(c, Design());
}

void Key::OnPointerDownKeyEvent(eng::GameObject* obj) {
    BlockInput(obj);
    Init();
    addTime = 0;
    Forward(msg::OnKeyDownEvent, obj);
}

void Key::OnLockSuccess() {
    Forward(msg::OnKeyClearEvent);
}

}  // namespace soramine
