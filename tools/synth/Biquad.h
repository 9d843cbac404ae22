#pragma once

namespace synth {

// Second-order filter (the usual audio-cookbook coefficients), transposed direct form II.
class Biquad {
public:
    enum class Type { kLowPass, kHighPass, kBandPass };

    // Cutoff is kept inside 10 Hz .. 0.45 x rate so gliding filters stay stable.
    void Set(Type type, double cutoff, double q, double rate);
    double Process(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

}  // namespace synth
