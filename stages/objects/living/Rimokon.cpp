/*
 * The opener is all this class adds to RoomObject.
 */
#include "stages/objects/living/Rimokon.h"

namespace soramine {

void Rimokon::Describe(eng::ClassBuilder<Rimokon>& c) {
    c.Inherit<RoomObject>();
    AddOpener(c);
}

}  // namespace soramine
