/*
 * Adds only the opener to what RoomObject already describes.
 */
#include "stages/objects/kitchen/Freezer.h"

namespace soramine {

void Freezer::Describe(eng::ClassBuilder<Freezer>& c) {
    c.Inherit<RoomObject>();
    AddOpener(c);
}

}  // namespace soramine
