#include "minigames/MinigameClasses.h"

#include "engine/object/ClassRegistry.h"
#include "minigames/Pinchi.h"
#include "minigames/Stage1_Mini1.h"
#include "minigames/Stage1_Mini2.h"
#include "minigames/TutolialMakerController.h"
#include "minigames/TutolialMakerPinchiController.h"
#include "minigames/makePinchi.h"
#include "minigames/makerRotate.h"

namespace soramine {

void RegisterMinigameClasses(eng::ClassRegistry& registry) {
    registry.Register<Stage1_Mini1>();
    registry.Register<Stage1_Mini2>();
    registry.Register<TutolialMakerController>();
    registry.Register<TutolialMakerPinchiController>();
    registry.Register<makePinchi>();
    registry.Register<makerRotate>();
    registry.Register<Pinchi>();
}

}  // namespace soramine
