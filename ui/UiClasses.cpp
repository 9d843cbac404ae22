/*
 * Hands the UI component classes to the caller's class registry, one Register call for each type.
 */
#include "ui/UiClasses.h"

#include "engine/object/ClassRegistry.h"
#include "ui/CountDelete.h"
#include "ui/HintBtnFit.h"
#include "ui/LoadingMark.h"
#include "ui/OptinTutolial.h"
#include "ui/SettingsPage.h"
#include "ui/SparkleBurst.h"
#include "ui/TabStrip.h"
#include "ui/myFade.h"
#include "ui/myFadeSprite.h"
#include "ui/textmyFade.h"

namespace soramine {

// Register takes the class itself as its template argument, so a component added to this list also
// needs its header included above.
void RegisterUiClasses(eng::ClassRegistry& registry) {
    registry.Register<myFade>();
    registry.Register<SettingsPage>();
    registry.Register<myFadeSprite>();
    registry.Register<textmyFade>();
    registry.Register<CountDelete>();
    registry.Register<HintBtnFit>();
    registry.Register<OptinTutolial>();
    registry.Register<TabStrip>();
    registry.Register<SparkleBurst>();
    registry.Register<LoadingMark>();
}

}  // namespace soramine
