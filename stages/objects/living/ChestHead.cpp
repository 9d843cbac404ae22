/*
 * Extends the ordering puzzle with two openers, the second with the suffix "Up".
 */
#include "stages/objects/living/ChestHead.h"

namespace soramine {

void ChestHead::Describe(eng::ClassBuilder<ChestHead>& c) {
    c.Inherit<OrderingPuzzle>();
    AddOpener(c);
    AddOpener(c, "Up");
}

}  // namespace soramine
