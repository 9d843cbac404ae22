/*
 * Hands one registry to the registration function of each room group in turn, so that a single
 * call covers them all. A new group has to be added here, or its classes stay unknown to the
 * registry when this function returns.
 */
#include "stages/objects/StageObjectClasses.h"

#include "stages/objects/anywhere/AnywhereClasses.h"
#include "stages/objects/dressing/DressingClasses.h"
#include "stages/objects/entrance/EntranceClasses.h"
#include "stages/objects/hall/HallClasses.h"
#include "stages/objects/hospital/HospitalClasses.h"
#include "stages/objects/kitchen/KitchenClasses.h"
#include "stages/objects/living/LivingClasses.h"
#include "stages/objects/parking/ParkingClasses.h"

namespace soramine {

void RegisterStageObjectClasses(eng::ClassRegistry& registry) {
    RegisterKitchenClasses(registry);
    RegisterLivingClasses(registry);
    RegisterEntranceClasses(registry);
    RegisterDressingClasses(registry);
    RegisterHallClasses(registry);
    RegisterParkingClasses(registry);
    RegisterHospitalClasses(registry);
    RegisterAnywhereClasses(registry);
}

}  // namespace soramine
