/*
 * Each draw advances the shared engine_, so the order of calls affects results; an empty range
 * draws nothing.
 */
#include "engine/time/Random.h"

namespace eng {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Both bounds are inclusive here, hence the minus one.
    std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
    return dist(engine_);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> dist(min, max);
    return dist(engine_);
}

}  // namespace eng
