#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/OrderingPuzzle.h"

namespace soramine {

// The four photo slots of the older stage 14 script: the season photos in order.
// "OnPointerDownChestHeadEvent" and "OnPointerDownChestHeadUpEvent" open close-ups.
class ChestHead : public OrderingPuzzle {
    ENG_COMPONENT(ChestHead)
public:
    static void Describe(eng::ClassBuilder<ChestHead>& c);
};

}  // namespace soramine
