/*
 * Moves the marker on a circle, computing each position from the clock so that frame steps add up
 * no error.
 */
#include "minigames/markers/makerRotate.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/scene/World.h"

namespace soramine {

void makerRotate::Start() {
    // With both signs turned, x stays the same, as sin(-2t) * -200 is sin(2t) * 200, while y is
    // negated.
    speed = isReverse ? -2 : 2;
    radius = isReverse ? -200 : 200;
    defPosition = transform().localPosition;
}

void makerRotate::Update(float /*dt*/) {
    const double t = world().clock().time();
    x = static_cast<float>(std::sin(t * speed) * radius);
    y = static_cast<float>(std::cos(t * speed) * radius);
    transform().localPosition = {defPosition.x + x, defPosition.y + y, 0};
}

}  // namespace soramine
