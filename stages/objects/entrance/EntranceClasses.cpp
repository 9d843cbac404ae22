/*
 * Enters the seven entrance classes in the class registry, one call each.
 */
#include "stages/objects/entrance/EntranceClasses.h"

#include "engine/object/ClassRegistry.h"
#include "stages/objects/entrance/Card.h"
#include "stages/objects/entrance/Chest03.h"
#include "stages/objects/entrance/EntraceBox.h"
#include "stages/objects/entrance/Shoebox.h"
#include "stages/objects/entrance/Swich.h"
#include "stages/objects/entrance/Wall.h"
#include "stages/objects/entrance/WallPhoto.h"

namespace soramine {

// A class added to this list needs its include above as well as its own line here. The registry
// stays the caller's, and no reference to it is kept.
void RegisterEntranceClasses(eng::ClassRegistry& registry) {
    registry.Register<Card>();
    registry.Register<Chest03>();
    registry.Register<EntraceBox>();
    registry.Register<Shoebox>();
    registry.Register<Swich>();
    registry.Register<Wall>();
    registry.Register<WallPhoto>();
}

}  // namespace soramine
