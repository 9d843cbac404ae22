#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The TV remote on the sofa: a tap opens its close-up. ("OnPointerDownRimokonEvent")
class Rimokon : public RoomObject {
    ENG_COMPONENT(Rimokon)
public:
    static void Describe(eng::ClassBuilder<Rimokon>& c);
};

}  // namespace soramine
