#include "stages/objects/parking/Upbike.h"

namespace soramine {

void Upbike::Describe(eng::ClassBuilder<Upbike>& c) {
    c.Inherit<RoomObject>().Op("OnPointerDownTaiyaEvent", &Upbike::OnPointerDownTaiyaEvent);
}

void Upbike::OnPointerDownTaiyaEvent(eng::GameObject* obj) {
    BlockInput(obj);
    Dialogue("空気抜け");
    // The tire that was touched takes no more taps until the stage script opens it again.
    SetTappable(obj, false);
}

}  // namespace soramine
