#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The toaster on the kitchen counter: every tap goes to the stage script as
// "OnToasterUpDownEvent", which decides what the toaster does with the selected item.
class Toaster : public RoomObject {
    ENG_COMPONENT(Toaster)
public:
    static void Describe(eng::ClassBuilder<Toaster>& c);

    void OnPointerDownToasterEvent(eng::GameObject* obj);
};

}  // namespace soramine
