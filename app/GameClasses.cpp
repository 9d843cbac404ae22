/*
 * Passes one class registry through ten registration functions, one per area of the game, so a new
 * area needs its call added here. GameApp::Start runs this before it loads a scene, because
 * layouts name their components by class.
 */
#include "app/GameClasses.h"

#include "audio/AudioClasses.h"
#include "core/CoreClasses.h"
#include "flow/FlowClasses.h"
#include "minigames/MinigameClasses.h"
#include "progress/ProgressClasses.h"
#include "scenario/ScenarioClasses.h"
#include "services/ServicesClasses.h"
#include "stages/StageClasses.h"
#include "stages/objects/StageObjectClasses.h"
#include "ui/UiClasses.h"

namespace soramine {

void RegisterGameClasses(eng::ClassRegistry& registry) {
    RegisterCoreClasses(registry);
    RegisterScenarioClasses(registry);
    RegisterProgressClasses(registry);
    RegisterFlowClasses(registry);
    RegisterAudioClasses(registry);
    RegisterUiClasses(registry);
    RegisterServicesClasses(registry);
    RegisterStageClasses(registry);
    RegisterStageObjectClasses(registry);
    RegisterMinigameClasses(registry);
}

}  // namespace soramine
