#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The light switch. Its flag (`isSwich`, one for every switch of the world, kept in RoomSwitch)
// is set when the scene starts; the view navigation shows the dark "SwichWindow" at the entrance
// while it is set. A tap flips it and shows or hides the switch's own object.
class Swich : public RoomObject {
    ENG_COMPONENT(Swich)
public:
    static void Describe(eng::ClassBuilder<Swich>& c);

    void Start() override;
    void OnPointerDownSwichEvent(eng::GameObject* obj);

    static bool isSwich(eng::World& world);
};

}  // namespace soramine
