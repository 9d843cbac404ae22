/*
 * Makes the room stage scripts known to the engine's class registry, one Register call per class.
 * The class is passed only as a template argument, so a new stage needs both its header included
 * above and its own line in RegisterStageClasses.
 */
#include "stages/StageClasses.h"

#include "engine/object/ClassRegistry.h"
#include "stages/chapters/Stage1.h"
#include "stages/chapters/Stage10.h"
#include "stages/chapters/Stage11.h"
#include "stages/chapters/Stage12.h"
#include "stages/chapters/Stage13.h"
#include "stages/chapters/Stage14.h"
#include "stages/chapters/Stage15.h"
#include "stages/chapters/Stage16.h"
#include "stages/chapters/Stage17.h"
#include "stages/chapters/Stage18.h"
#include "stages/chapters/Stage19.h"
#include "stages/chapters/Stage2.h"
#include "stages/chapters/Stage20.h"
#include "stages/chapters/Stage21.h"
#include "stages/chapters/Stage22.h"
#include "stages/chapters/Stage3.h"
#include "stages/chapters/Stage4.h"
#include "stages/chapters/Stage5.h"
#include "stages/chapters/Stage6.h"
#include "stages/chapters/Stage7.h"
#include "stages/chapters/Stage8.h"
#include "stages/chapters/Stage9.h"
#include "stages/chapters/Stage_old14.h"

namespace soramine {

// The calls do not follow the stage numbers, and none uses a result of another, so look for a
// class by name rather than by position when checking whether it is listed.
void RegisterStageClasses(eng::ClassRegistry& registry) {
    registry.Register<Stage1>();
    registry.Register<Stage2>();
    registry.Register<Stage3>();
    registry.Register<Stage4>();
    registry.Register<Stage5>();
    registry.Register<Stage6>();
    registry.Register<Stage7>();
    registry.Register<Stage11>();
    registry.Register<Stage13>();
    registry.Register<Stage12>();
    registry.Register<Stage9>();
    registry.Register<Stage8>();
    registry.Register<Stage10>();
    registry.Register<Stage16>();
    registry.Register<Stage19>();
    registry.Register<Stage18>();
    registry.Register<Stage17>();
    registry.Register<Stage21>();
    registry.Register<Stage22>();
    registry.Register<Stage15>();
    registry.Register<Stage14>();
    // A separate type from Stage14, registered beside it, so neither line replaces the other.
    registry.Register<Stage_old14>();
    registry.Register<Stage20>();
}

}  // namespace soramine
