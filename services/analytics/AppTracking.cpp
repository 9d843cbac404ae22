/*
 * Stores 9 under the opt-in key if the world has settings, and marks the step complete either way.
 */
#include "services/analytics/AppTracking.h"

#include "engine/scene/World.h"
#include "engine/storage/Settings.h"

namespace soramine {

void AppTracking::Awake() {
    if (isComplete) return;
    log().Write("iOSではない");
    if (eng::Settings* settings = world().settings()) {
        settings->SetInt(kOptInKey, 9);
        settings->Save();
    }
    isComplete = true;
}

}  // namespace soramine
