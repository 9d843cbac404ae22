/*
 * Produces noise from one 32-bit state: White advances it, and Next shapes the result by colour.
 * Next draws exactly one white value per call whatever the colour, so the random sequence stays in
 * step when colours change.
 */
#include "tools/synth/NoiseSource.h"

namespace synth {

NoiseSource::NoiseSource(std::uint32_t seed) : state_(Mix(seed, 0x9E3779B9u)) {
    if (state_ == 0) state_ = 0x6D2B79F5u;  // xorshift never leaves zero
}

std::uint32_t NoiseSource::Mix(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x85EBCA6Bu ^ (b + 0x9E3779B9u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

double NoiseSource::White() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The state runs from 1 to 2^32 - 1, so the result stays strictly between -1 and 1; a state of
    // 2^31 gives 0.
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double NoiseSource::Next(NoiseColor color) {
    const double white = White();
    switch (color) {
        case NoiseColor::kWhite:
            return white;
        case NoiseColor::kPink: {  // Paul Kellet's filter bank
            double* b = pink_;
            b[0] = 0.99886 * b[0] + white * 0.0555179;
            b[1] = 0.99332 * b[1] + white * 0.0750759;
            b[2] = 0.96900 * b[2] + white * 0.1538520;
            b[3] = 0.86650 * b[3] + white * 0.3104856;
            b[4] = 0.55000 * b[4] + white * 0.5329522;
            b[5] = -0.7616 * b[5] - white * 0.0168980;
            // b[6] is read before it is updated, so it adds the previous call's white value.
            const double pink = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + white * 0.5362;
            b[6] = white * 0.115926;
            return pink * 0.2;
        }
        case NoiseColor::kBrown:  // leaky integration keeps it from wandering off
            // Each call keeps 98.5% of the old sum.
            brown_ = 0.985 * brown_ + 0.1 * white;
            return brown_ * 1.6;
    }
    return white;
}

}  // namespace synth
