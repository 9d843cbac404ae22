#include "stages/objects/base/BlinkingLamp.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"

namespace soramine {

void BlinkingLamp::Update(float dt) {
    time += dt;
    eng::Image* image = GetComponent<eng::Image>();
    if (time >= kOnFrom && time <= kOnUntil) {
        if (image) image->SetEnabled(true);
    } else if (time > kOnUntil) {
        // Any time past the flash ends the cycle, so a long frame cannot stop the blinking.
        if (image) image->SetEnabled(false);
        time = 0;
    }
}

}  // namespace soramine
