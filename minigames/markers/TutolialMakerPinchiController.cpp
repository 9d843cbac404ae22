/*
 * Start finds the two hands for the inherited cycle; maker1's fade times both.
 */
#include "minigames/markers/TutolialMakerPinchiController.h"

namespace soramine {

void TutolialMakerPinchiController::Start() {
    maker1 = gameObject().FindChild("maker1");
    maker2 = gameObject().FindChild("maker2");
    timeoutInit();
}

}  // namespace soramine
