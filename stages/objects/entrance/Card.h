#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The card key in the entrance chest: picked up in stage 14, only looked at elsewhere.
class Card : public RoomObject {
    ENG_COMPONENT(Card)
public:
    static void Describe(eng::ClassBuilder<Card>& c);

    void OnPointerDownCardEvent(eng::GameObject* obj);
};

}  // namespace soramine
