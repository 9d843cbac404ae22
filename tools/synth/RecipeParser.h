#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/synth/Recipe.h"

namespace synth {

// Reads the line-based recipe format. Errors read "<file>:<line>: <what>".
class RecipeParser {
public:
    struct Result {
        std::optional<Recipe> recipe;
        std::string error;
    };

    // file names the source in error messages; name becomes the recipe's name.
    static Result Parse(std::string_view text, const std::string& file, const std::string& name);

    // "C4", "F#5", "Bb3", "c-1": the frequency in Hz, or nothing when it is no note name.
    static std::optional<double> NoteFrequency(std::string_view note);

    // Limits that keep a typing slip from rendering for minutes.
    static constexpr double kMaxSeconds = 300;
    static constexpr std::size_t kMaxNotes = 200000;
};

}  // namespace synth
