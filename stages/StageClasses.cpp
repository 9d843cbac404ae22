#include "stages/StageClasses.h"

#include "engine/object/ClassRegistry.h"
#include "stages/chapters/Stage1.h"

namespace soramine {

void RegisterStageClasses(eng::ClassRegistry& registry) {
    registry.Register<Stage1>();
}

}  // namespace soramine
