/*
 * Enters the five component types of this folder in the registry. Each type is named by its own
 * template call, so a new one needs a line here.
 */
#include "stages/objects/parking/ParkingClasses.h"

#include "engine/object/ClassRegistry.h"
#include "stages/objects/parking/Box.h"
#include "stages/objects/parking/Key.h"
#include "stages/objects/parking/SC06_Key.h"
#include "stages/objects/parking/SC06_Taiya.h"
#include "stages/objects/parking/Upbike.h"

namespace soramine {

void RegisterParkingClasses(eng::ClassRegistry& registry) {
    registry.Register<Box>();
    registry.Register<Key>();
    registry.Register<SC06_Key>();
    registry.Register<SC06_Taiya>();
    registry.Register<Upbike>();
}

}  // namespace soramine
