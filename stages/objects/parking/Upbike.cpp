#include "stages/objects/parking/Upbike.h"

namespace soramine {

void Upbike::Describe(eng::ClassBuilder<Upbike>& c) {
    c.Inherit<RoomObject>().Op("OnPointerDownTaiyaEvent", &Upbike::OnPointerDownTaiyaEvent);
}

void Upbike::OnPointerDownTaiyaEvent(eng::GameObject* obj) {
    BlockInput(obj);
    Dialogue("空気抜け");
    SetTappable(&gameObject(), false);
}

}  // namespace soramine
