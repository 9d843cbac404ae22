/*
 * Start makes the marker's own object the picture the cycle fades.
 */
#include "minigames/markers/TutolialMakerController.h"

namespace soramine {

void TutolialMakerController::Start() {
    tutorialmaker = &gameObject();
    timeoutInit();
}

}  // namespace soramine
