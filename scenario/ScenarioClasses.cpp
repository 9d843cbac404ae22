/*
 * Registers the five scenario components in one call; a new component of this folder needs its own
 * line here if it is to be registered with them.
 */
#include "scenario/ScenarioClasses.h"

#include "engine/object/ClassRegistry.h"
#include "scenario/AutoReader.h"
#include "scenario/Backlog.h"
#include "scenario/HttpCsvLoader.h"
#include "scenario/Serif.h"
#include "scenario/SerifController.h"

namespace soramine {

void RegisterScenarioClasses(eng::ClassRegistry& registry) {
    registry.Register<HttpCsvLoader>();
    registry.Register<SerifController>();
    registry.Register<Serif>();
    registry.Register<AutoReader>();
    registry.Register<Backlog>();
}

}  // namespace soramine
