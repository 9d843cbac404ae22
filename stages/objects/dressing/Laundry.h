#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The laundry basket (stage 9): a pocket of the washing holds the key; the first look finds it,
// the next takes it.
class Laundry : public RoomObject {
    ENG_COMPONENT(Laundry)
public:
    static void Describe(eng::ClassBuilder<Laundry>& c);

    bool isPoketFound = false;

    void OnPointerDownLaundryEvent(eng::GameObject* obj);
    // `obj` is the pocket's item.
    void OnPointerDownPoketEvent(eng::GameObject* obj);
};

}  // namespace soramine
