/*
 * Counts frame time up to `timeout`, then adds a myFade set to fade out and destroy the object;
 * istimeout keeps this to a single time and turns NextChangeIn to infinity.
 */
#include "ui/CountDelete.h"

#include <algorithm>
#include <limits>

#include "engine/object/GameObject.h"
#include "ui/myFade.h"

namespace soramine {

double CountDelete::NextChangeIn() const {
    if (istimeout) return std::numeric_limits<double>::infinity();
    // Clamped because addTime can overshoot before Update reacts.
    return std::max(0.0, static_cast<double>(timeout) - static_cast<double>(addTime));
}

void CountDelete::Update(float dt) {
    if (addTime >= static_cast<float>(timeout) && !istimeout) {
        istimeout = true;
        auto* fade = gameObject().AddComponent<myFade>();
        fade->isFadeOut = true;
        fade->isFinishDestroy = true;
    }
    addTime += dt;
}

}  // namespace soramine
