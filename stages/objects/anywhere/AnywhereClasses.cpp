/*
 * Registers Dust and both lamp classes by type; a further class for this group needs its own line
 * here.
 */
#include "stages/objects/anywhere/AnywhereClasses.h"

#include "engine/object/ClassRegistry.h"
#include "stages/objects/anywhere/Dust.h"
#include "stages/objects/anywhere/Lamp.h"
#include "stages/objects/anywhere/Lamp2.h"

namespace soramine {

void RegisterAnywhereClasses(eng::ClassRegistry& registry) {
    registry.Register<Dust>();
    registry.Register<Lamp>();
    registry.Register<Lamp2>();
}

}  // namespace soramine
