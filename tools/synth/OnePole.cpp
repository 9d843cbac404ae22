/*
 * Derives the smoothing factor from the clamped cutoff; low_ is kept, so retuning mid-signal does
 * not restart the filter.
 */
#include "tools/synth/OnePole.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

void OnePole::Set(bool highPass, double cutoff, double rate) {
    highPass_ = highPass;
    const double f = std::clamp(cutoff, 1.0, 0.49 * rate);
    coefficient_ = 1 - std::exp(-2 * std::numbers::pi * f / rate);
}

}  // namespace synth
