#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The outlet with the charger (stage 15): the selected "battery" goes on to charge.
class Plug : public RoomObject {
    ENG_COMPONENT(Plug)
public:
    static void Describe(eng::ClassBuilder<Plug>& c);

    // "OnPointerDownPlugEvent": opens the close-up.
    void OnPointerDownBatteryAreaEvent(eng::GameObject* obj);
};

}  // namespace soramine
