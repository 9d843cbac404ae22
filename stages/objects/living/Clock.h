#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The wall clock: a tap opens its close-up. ("OnPointerDownClockEvent")
class Clock : public RoomObject {
    ENG_COMPONENT(Clock)
public:
    static void Describe(eng::ClassBuilder<Clock>& c);
};

}  // namespace soramine
