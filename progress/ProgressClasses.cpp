#include "progress/ProgressClasses.h"

#include "engine/object/ClassRegistry.h"
#include "progress/HintController.h"
#include "progress/QueryManager.h"

namespace soramine {

void RegisterProgressClasses(eng::ClassRegistry& registry) {
    registry.Register<QueryManager>();
    registry.Register<HintController>();
}

}  // namespace soramine
