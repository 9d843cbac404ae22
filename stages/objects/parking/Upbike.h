#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// Her bicycle's flat tire: a tap tells it has lost its air, and the touched tire image takes no
// more taps (the stage script makes it tappable again when the story wants).
class Upbike : public RoomObject {
    ENG_COMPONENT(Upbike)
public:
    static void Describe(eng::ClassBuilder<Upbike>& c);

    void OnPointerDownTaiyaEvent(eng::GameObject* obj);
};

}  // namespace soramine
