/*
 * Enters the hall's three classes in the class registry; a further one needs both its include and
 * a line here.
 */
#include "stages/objects/hall/HallClasses.h"

#include "engine/object/ClassRegistry.h"
#include "stages/objects/hall/Dustbox.h"
#include "stages/objects/hall/Personal.h"
#include "stages/objects/hall/Share.h"

namespace soramine {

void RegisterHallClasses(eng::ClassRegistry& registry) {
    registry.Register<Dustbox>();
    registry.Register<Personal>();
    registry.Register<Share>();
}

}  // namespace soramine
