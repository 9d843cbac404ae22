/*
 * Adds no operations; the constructor's name selects the close-up.
 */
#include "stages/objects/living/SC02_Rack.h"

namespace soramine {

void SC02_Rack::Describe(eng::ClassBuilder<SC02_Rack>& c) {
    c.Inherit<RoomObject>();
}

}  // namespace soramine
