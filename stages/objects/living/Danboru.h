#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The cardboard box of stage 19. It only sets itself up; `Chest` handles its taps.
class Danboru : public RoomObject {
    ENG_COMPONENT(Danboru)
public:
    static void Describe(eng::ClassBuilder<Danboru>& c);
};

}  // namespace soramine
