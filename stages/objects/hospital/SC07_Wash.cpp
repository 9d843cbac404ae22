/*
 * Describes the washbasin with what it inherits and nothing more.
 */
#include "stages/objects/hospital/SC07_Wash.h"

namespace soramine {

void SC07_Wash::Describe(eng::ClassBuilder<SC07_Wash>& c) {
    c.Inherit<RoomObject>();
}

}  // namespace soramine
