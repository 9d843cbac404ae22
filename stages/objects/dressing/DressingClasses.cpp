/*
 * Makes the four dressing-room components known to the class registry, one call per type; another
 * component for this room needs its include and its own Register line.
 */
#include "stages/objects/dressing/DressingClasses.h"

#include "engine/object/ClassRegistry.h"
#include "stages/objects/dressing/Chest04.h"
#include "stages/objects/dressing/Laundry.h"
#include "stages/objects/dressing/Mirror.h"
#include "stages/objects/dressing/Washing.h"

namespace soramine {

void RegisterDressingClasses(eng::ClassRegistry& registry) {
    registry.Register<Chest04>();
    registry.Register<Laundry>();
    registry.Register<Mirror>();
    registry.Register<Washing>();
}

}  // namespace soramine
