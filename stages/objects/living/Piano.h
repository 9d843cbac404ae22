#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// Her upright piano: a tap opens its close-up. ("OnPointerDownPianoEvent")
class Piano : public RoomObject {
    ENG_COMPONENT(Piano)
public:
    static void Describe(eng::ClassBuilder<Piano>& c);
};

}  // namespace soramine
