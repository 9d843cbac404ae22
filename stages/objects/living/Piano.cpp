/*
 * Nothing beyond RoomObject's description except the opener.
 */
#include "stages/objects/living/Piano.h"

namespace soramine {

void Piano::Describe(eng::ClassBuilder<Piano>& c) {
    c.Inherit<RoomObject>();
    AddOpener(c);
}

}  // namespace soramine
