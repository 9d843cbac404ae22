/*
 * Enters the ten classes of the hospital room in the class registry, one call each.
 */
#include "stages/objects/hospital/HospitalClasses.h"

#include "engine/object/ClassRegistry.h"
#include "stages/objects/hospital/Chest07.h"
#include "stages/objects/hospital/Chest07Bottom.h"
#include "stages/objects/hospital/Dress.h"
#include "stages/objects/hospital/Flower.h"
#include "stages/objects/hospital/MedicineView.h"
#include "stages/objects/hospital/Plug.h"
#include "stages/objects/hospital/SC07_Tana.h"
#include "stages/objects/hospital/SC07_Wash.h"
#include "stages/objects/hospital/Tana.h"
#include "stages/objects/hospital/Wash.h"

namespace soramine {

// A class added to this list needs its include above and its own line here. Tana and SC07_Tana are
// separate classes, as are Wash and SC07_Wash, so each has its own entry.
void RegisterHospitalClasses(eng::ClassRegistry& registry) {
    registry.Register<Chest07>();
    registry.Register<Chest07Bottom>();
    registry.Register<Dress>();
    registry.Register<Flower>();
    registry.Register<MedicineView>();
    registry.Register<Plug>();
    registry.Register<SC07_Tana>();
    registry.Register<SC07_Wash>();
    registry.Register<Tana>();
    registry.Register<Wash>();
}

}  // namespace soramine
