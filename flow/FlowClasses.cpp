/*
 * Hands eleven component classes to the registry it is given, one Register call per class. A new
 * flow component needs both its header and its own line here; InitData is absent because it is a
 * plain struct and not a component.
 */
#include "flow/FlowClasses.h"

#include "engine/object/ClassRegistry.h"
#include "flow/AfterStory.h"
#include "flow/AppInit.h"
#include "flow/BootController.h"
#include "flow/Ending.h"
#include "flow/FadeManager.h"
#include "flow/MainController.h"
#include "flow/MemoryPage.h"
#include "flow/MemoryScript.h"
#include "flow/Opening.h"
#include "flow/StageSelect.h"
#include "flow/Title.h"

namespace soramine {

void RegisterFlowClasses(eng::ClassRegistry& registry) {
    registry.Register<FadeManager>();
    registry.Register<MainController>();
    registry.Register<BootController>();
    registry.Register<AppInit>();
    registry.Register<Title>();
    registry.Register<StageSelect>();
    registry.Register<Opening>();
    registry.Register<Ending>();
    registry.Register<AfterStory>();
    registry.Register<MemoryScript>();
    registry.Register<MemoryPage>();
}

}  // namespace soramine
