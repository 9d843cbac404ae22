#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The bathroom mirror: a tap opens its close-up. ("OnPointerDownMirrorEvent")
class Mirror : public RoomObject {
    ENG_COMPONENT(Mirror)
public:
    static void Describe(eng::ClassBuilder<Mirror>& c);
};

}  // namespace soramine
