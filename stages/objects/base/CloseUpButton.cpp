/*
 * Wires a click at start to input block, set-up and opening; looking the close-up up beforehand
 * caches it and logs a wrong name early.
 */
#include "stages/objects/base/CloseUpButton.h"

namespace soramine {

void CloseUpButton::Start() {
    RoomObject::Start();
    TakeClicks();
}

void CloseUpButton::TakeClicks() {
    OwnCloseUp();
    RegisterClick([this] { OnClick(); });
}

void CloseUpButton::OnClick() {
    BlockInput(&gameObject());
    OpenCloseUp(OwnCloseUp());
}

}  // namespace soramine
