/*
 * Turns a tap into a message for the stage script and keeps no state of its own.
 */
#include "stages/objects/kitchen/Toaster.h"
#include "core/MessageNames.h"

namespace soramine {

void Toaster::Describe(eng::ClassBuilder<Toaster>& c) {
    c.Inherit<RoomObject>().Op("OnPointerDownToasterEvent", &Toaster::OnPointerDownToasterEvent);
}

void Toaster::OnPointerDownToasterEvent(eng::GameObject* obj) {
    BlockInput(obj);
    // The message goes out without the tapped object.
    Forward(msg::OnToasterUpDownEvent);
}

}  // namespace soramine
