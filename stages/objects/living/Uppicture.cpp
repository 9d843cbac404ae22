/*
 * Wires up the opener and the lock's wheels, and reports the solved lock to the stage script.
 */
#include "stages/objects/living/Uppicture.h"
#include "core/MessageNames.h"

namespace soramine {

void Uppicture::Describe(eng::ClassBuilder<Uppicture>& c) {
    c.Inherit<NumberLock>();
    AddOpener(c);
    AddWheels(c, Design());
}

void Uppicture::OnLockSuccess() {
    Forward(msg::OnPictureSucess);
}

}  // namespace soramine
