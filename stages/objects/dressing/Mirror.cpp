/*
 * Relies wholly on RoomObject: the tap runs the inherited OpenTapped.
 */
#include "stages/objects/dressing/Mirror.h"

namespace soramine {

void Mirror::Describe(eng::ClassBuilder<Mirror>& c) {
    c.Inherit<RoomObject>();
    AddOpener(c);
}

}  // namespace soramine
