/*
 * Describes Danboru as a RoomObject, adding no fields or ops.
 */
#include "stages/objects/Danboru.h"

namespace soramine {

void Danboru::Describe(eng::ClassBuilder<Danboru>& c) {
    c.Inherit<RoomObject>();
}

}  // namespace soramine
