/*
 * Claims the single-instance role in Awake and remembers success, so repeats do nothing.
 */
#include "services/analytics/AppEventsManager.h"

namespace soramine {

void AppEventsManager::Awake() {
    if (registered_) return;
    registered_ = KeepSingleInstance();
}

}  // namespace soramine
