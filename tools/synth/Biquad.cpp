/*
 * Computes the coefficients that Process uses for each sample. Set leaves the filter's running
 * state alone, so the cutoff can move in mid-signal.
 */
#include "tools/synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

void Biquad::Set(Type type, double cutoff, double q, double rate) {
    // At a rate of 44100 the upper limit is 19845 Hz.
    const double f = std::clamp(cutoff, 10.0, 0.45 * rate);
    const double w = 2 * std::numbers::pi * f / rate;
    const double cosw = std::cos(w);
    // q is a divisor, so it must not be zero.
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
        case Type::kLowPass:
            b0 = (1 - cosw) / 2;
            b1 = 1 - cosw;
            b2 = b0;
            break;
        case Type::kHighPass:
            b0 = (1 + cosw) / 2;
            b1 = -(1 + cosw);
            b2 = b0;
            break;
        case Type::kBandPass:  // peak gain 1 at the centre
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
    }
    // Dividing by a0 here saves Process a sixth coefficient.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * cosw / a0;
    a2_ = (1 - alpha) / a0;
}

}  // namespace synth
