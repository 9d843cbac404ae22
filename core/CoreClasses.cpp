/*
 * Hands the core component types to the engine's class registry in one call. A new core component
 * needs its include and its own Register line here before the registry knows it by this route.
 */
#include "core/CoreClasses.h"

#include "core/ChapterDisp.h"
#include "core/DesktopKeys.h"
#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/MenuWindow.h"
#include "core/ResultWindow.h"
#include "core/ScreenController.h"
#include "core/UIHeader.h"
#include "engine/object/ClassRegistry.h"

namespace soramine {

void RegisterCoreClasses(eng::ClassRegistry& registry) {
    registry.Register<GameController>();
    registry.Register<ScreenController>();
    registry.Register<ItemController>();
    registry.Register<ChapterDisp>();
    registry.Register<MenuWindow>();
    registry.Register<ResultWindow>();
    registry.Register<UIHeader>();
    registry.Register<DesktopKeys>();
}

}  // namespace soramine
