/*
 * Describes itself through RoomObject; the close-up's name is set in the constructor.
 */
#include "stages/objects/living/SC02_Calender.h"

namespace soramine {

void SC02_Calender::Describe(eng::ClassBuilder<SC02_Calender>& c) {
    c.Inherit<RoomObject>();
}

}  // namespace soramine
