/*
 * Start reads the stage name, then destroys the object unless the stage is 2.
 */
#include "stages/objects/parking/SC06_Key.h"

#include "engine/scene/World.h"

namespace soramine {

void SC06_Key::Describe(eng::ClassBuilder<SC06_Key>& c) {
    c.Inherit<RoomObject>();
}

void SC06_Key::Start() {
    ReadStageName();
    if (!IsStage(2)) world().Destroy(&gameObject());
}

}  // namespace soramine
