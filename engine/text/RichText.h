#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

// The label markup: <size=N>...</size> and <color=C>...</color>, nested in any depth. C is a
// colour with or without "#" ("ffffff", "#ff000080") or a colour name. Anything else that looks
// like a tag (an unknown name, a bad value, a closing tag with nothing open) is shown as typed.
// A tag left open applies to the end of the text.
class RichText {
public:
    // Splits `markup` into runs of one size and colour. Tagged colours keep their own alpha
    // multiplied by the base alpha, so fading a label fades its coloured words too.
    static std::vector<TextRun> Parse(std::string_view markup, float baseSize, Color baseColor);

    // The text with the markup removed.
    static std::string Strip(std::string_view markup);

    // Code points (not bytes) of UTF-8 text.
    static int CountCodePoints(std::string_view text);
    static int CountCodePoints(const std::vector<TextRun>& runs);
};

}  // namespace eng
