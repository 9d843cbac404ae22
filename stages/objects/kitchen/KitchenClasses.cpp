/*
 * Hands the kitchen classes to the engine's registry, one call for each class. A new class for
 * this corner needs both its include and its Register line here.
 */
#include "stages/objects/kitchen/KitchenClasses.h"

#include "engine/object/ClassRegistry.h"
#include "stages/objects/kitchen/Freezer.h"
#include "stages/objects/kitchen/Kitchen.h"
#include "stages/objects/kitchen/KitchenMemo.h"
#include "stages/objects/kitchen/Table.h"
#include "stages/objects/kitchen/Toaster.h"

namespace soramine {

void RegisterKitchenClasses(eng::ClassRegistry& registry) {
    registry.Register<Freezer>();
    registry.Register<Kitchen>();
    registry.Register<KitchenMemo>();
    registry.Register<Table>();
    registry.Register<Toaster>();
}

}  // namespace soramine
