#pragma once

#include <cstdint>

#include "tools/synth/Recipe.h"

namespace synth {

// Seeded noise: the same seed gives the same samples on every machine (xorshift, no
// library random engine whose sequence could differ between standard libraries).
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed);

    // Roughly -1 .. 1.
    double Next(NoiseColor color);

    // Mixes two numbers into a well-spread seed (per-note noise seeds).
    static std::uint32_t Mix(std::uint32_t a, std::uint32_t b);

private:
    double White();

    std::uint32_t state_;
    double pink_[7] = {};
    double brown_ = 0;
};

}  // namespace synth
