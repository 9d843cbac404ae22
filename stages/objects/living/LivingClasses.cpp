/*
 * Registers the living room's classes with the engine's registry, one call for each class. The
 * list mixes classes that handle their own taps with those built on CloseUpButton, which are given
 * the name of the close-up to open. A new class needs its include above and its Register line
 * here.
 */
#include "stages/objects/living/LivingClasses.h"

#include "engine/object/ClassRegistry.h"
#include "stages/objects/living/Calender.h"
#include "stages/objects/living/Chest.h"
#include "stages/objects/living/ChestHead.h"
#include "stages/objects/living/Clock.h"
#include "stages/objects/living/Danboru.h"
#include "stages/objects/living/Memo.h"
#include "stages/objects/living/Photopiano.h"
#include "stages/objects/living/Piano.h"
#include "stages/objects/living/Picture07.h"
#include "stages/objects/living/Printer.h"
#include "stages/objects/living/Rack.h"
#include "stages/objects/living/Rimokon.h"
#include "stages/objects/living/SC02_Calender.h"
#include "stages/objects/living/SC02_Photopiano.h"
#include "stages/objects/living/SC02_Rack.h"
#include "stages/objects/living/Uppicture.h"
#include "stages/objects/living/Wallmemo.h"

namespace soramine {

void RegisterLivingClasses(eng::ClassRegistry& registry) {
    registry.Register<Calender>();
    registry.Register<Chest>();
    registry.Register<ChestHead>();
    registry.Register<Clock>();
    registry.Register<Danboru>();
    registry.Register<Memo>();
    registry.Register<Photopiano>();
    registry.Register<Piano>();
    registry.Register<Picture07>();
    registry.Register<Printer>();
    registry.Register<Rack>();
    registry.Register<Rimokon>();
    registry.Register<SC02_Calender>();
    // Photopiano and SC02_Photopiano are separate classes, so each needs its own call; the same
    // goes for the Calender and Rack pairs.
    registry.Register<SC02_Photopiano>();
    registry.Register<SC02_Rack>();
    registry.Register<Uppicture>();
    // This is the component class; Memo has a field of the same name that refers to one of its
    // pages.
    registry.Register<Wallmemo>();
}

}  // namespace soramine
