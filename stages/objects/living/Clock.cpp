/*
 * A plain RoomObject whose one addition is the opener.
 */
#include "stages/objects/living/Clock.h"

namespace soramine {

void Clock::Describe(eng::ClassBuilder<Clock>& c) {
    c.Inherit<RoomObject>();
    AddOpener(c);
}

}  // namespace soramine
