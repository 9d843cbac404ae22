#pragma once

#include "tools/synth/Recipe.h"

namespace synth {

// A phase-accumulating oscillator. Square and saw are band-limited with PolyBLEP so high
// notes do not alias into whistles.
class Phasor {
public:
    // One sample of wave at frequency (Hz) for a sample rate; advances the phase.
    double Next(Wave wave, double frequency, double rate);

private:
    double phase_ = 0;
};

}  // namespace synth
