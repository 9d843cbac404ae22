/*
 * No operations of its own; the constructor names the close-up.
 */
#include "stages/objects/living/SC02_Photopiano.h"

namespace soramine {

void SC02_Photopiano::Describe(eng::ClassBuilder<SC02_Photopiano>& c) {
    c.Inherit<RoomObject>();
}

}  // namespace soramine
