#include "stages/objects/living/Uppicture.h"

namespace soramine {

void Uppicture::Describe(eng::ClassBuilder<Uppicture>& c) {
    c.Inherit<NumberLock>();
    AddOpener(c);
    AddWheels(c, Design());
}

void Uppicture::OnLockSuccess() {
    Forward("OnPictureSucess");
}

}  // namespace soramine
