/*
 * Describes Wallmemo as a RoomObject, adding no fields or ops.
 */
#include "stages/objects/Wallmemo.h"

namespace soramine {

void Wallmemo::Describe(eng::ClassBuilder<Wallmemo>& c) {
    c.Inherit<RoomObject>();
}

}  // namespace soramine
