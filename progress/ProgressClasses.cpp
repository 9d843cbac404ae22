/*
 * Adds this folder's component classes to the caller's registry, one Register call per class; a
 * new class needs its own line.
 */
#include "progress/ProgressClasses.h"

#include "engine/object/ClassRegistry.h"
#include "progress/HintController.h"
#include "progress/QueryManager.h"
#include "progress/SaveNotice.h"

namespace soramine {

void RegisterProgressClasses(eng::ClassRegistry& registry) {
    registry.Register<QueryManager>();
    registry.Register<HintController>();
    registry.Register<SaveNotice>();
}

}  // namespace soramine
