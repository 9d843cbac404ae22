#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The framed picture: a tap opens its close-up. ("OnPointerDownPicture07Event")
class Picture07 : public RoomObject {
    ENG_COMPONENT(Picture07)
public:
    static void Describe(eng::ClassBuilder<Picture07>& c);
};

}  // namespace soramine
