/*
 * Acts on taps in stage 9 only; elsewhere they just block input. The pocket takes two taps, told
 * apart by isPoketFound.
 */
#include "stages/objects/dressing/Laundry.h"

namespace soramine {

void Laundry::Describe(eng::ClassBuilder<Laundry>& c) {
    c.Inherit<RoomObject>()
        .Op("OnPointerDownLaundryEvent", &Laundry::OnPointerDownLaundryEvent)
        .Op("OnPointerDownPoketEvent", &Laundry::OnPointerDownPoketEvent);
}

void Laundry::OnPointerDownLaundryEvent(eng::GameObject* obj) {
    BlockInput(obj);
    if (IsStage(9)) OpenCloseUp(obj);
}

void Laundry::OnPointerDownPoketEvent(eng::GameObject* obj) {
    BlockInput(obj);
    if (!IsStage(9)) return;
    // The flag stays set, so each tap after the first tries the pickup again.
    if (!isPoketFound) {
        isPoketFound = true;
        Dialogue("poket発見");
    } else {
        Pickup(obj, "poket_入手");
    }
}

}  // namespace soramine
