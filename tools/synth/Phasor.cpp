/*
 * Generates one sample from the current phase, then advances the phase and wraps it into 0..1. The
 * phase carries over between calls, so frequency and wave may change at any sample.
 */
#include "tools/synth/Phasor.h"

#include <cmath>
#include <numbers>

namespace synth {

namespace {

// Smooths the step of a discontinuity at phase 0 (t in 0..1, dt = phase step).
double PolyBlep(double t, double dt) {
    // Just after the jump: t = 0 gives -1, which puts the saw at 0, midway through its step.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

double Phasor::Next(Wave wave, double frequency, double rate) {
    const double dt = std::fmin(frequency / rate, 0.5);
    const double t = phase_;
    double value = 0;
    switch (wave) {
        case Wave::kSine:
            value = std::sin(2 * std::numbers::pi * t);
            break;
        case Wave::kTriangle:
            value = 1 - 4 * std::fabs(t - 0.5);
            break;
        case Wave::kSaw:
            value = 2 * t - 1 - PolyBlep(t, dt);
            break;
        case Wave::kSquare: {
            value = t < 0.5 ? 1 : -1;
            value += PolyBlep(t, dt);
            // The square also jumps at 0.5; the half-cycle shift moves that edge to 0, where
            // PolyBlep expects it.
            double shifted = t + 0.5;
            if (shifted >= 1) shifted -= 1;
            value -= PolyBlep(shifted, dt);
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1) phase_ -= std::floor(phase_);
    return value;
}

}  // namespace synth
