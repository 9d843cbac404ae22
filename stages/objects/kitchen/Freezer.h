#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The refrigerator: a tap opens its close-up. ("OnPointerDownFreezerEvent")
class Freezer : public RoomObject {
    ENG_COMPONENT(Freezer)
public:
    static void Describe(eng::ClassBuilder<Freezer>& c);
};

}  // namespace soramine
