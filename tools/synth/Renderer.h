#pragma once

#include <string>
#include <vector>

#include "tools/synth/Recipe.h"

namespace synth {

// Turns a recipe into mono samples in -1 .. 1. Deterministic: the same recipe gives the
// same samples (noise is seeded from the recipe's seed and each note's place).
class Renderer {
public:
    struct Result {
        std::vector<float> samples;
        std::string error;  // set when the mix would clip
    };

    static Result Render(const Recipe& recipe);

    // Anything quieter than this (-80 dB) at the end of an effect is trimmed away.
    static constexpr float kSilence = 1e-4f;
};

}  // namespace synth
