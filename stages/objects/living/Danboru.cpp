/*
 * Takes over RoomObject's description and adds no operations of its own.
 */
#include "stages/objects/living/Danboru.h"

namespace soramine {

void Danboru::Describe(eng::ClassBuilder<Danboru>& c) {
    c.Inherit<RoomObject>();
}

}  // namespace soramine
