/*
 * Start reads the stage name, then lets the object take clicks in stage 14 or destroys it
 * otherwise.
 */
#include "stages/objects/parking/SC06_Taiya.h"

#include "engine/scene/World.h"

namespace soramine {

void SC06_Taiya::Describe(eng::ClassBuilder<SC06_Taiya>& c) {
    c.Inherit<RoomObject>();
}

void SC06_Taiya::Start() {
    ReadStageName();
    if (IsStage(14)) {
        TakeClicks();
    } else {
        world().Destroy(&gameObject());
    }
}

}  // namespace soramine
