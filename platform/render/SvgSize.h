#pragma once

#include <optional>
#include <string_view>

#include "engine/object/Math.h"

namespace eng {

// The natural size of an SVG document from its root element (width/height, else the viewBox),
// read without rasterising it. Nothing when the root carries no usable size.
class SvgSize {
public:
    static std::optional<Vec2> Read(std::string_view svg);

    // Whether the text has an <svg> root element at all.
    static bool HasRoot(std::string_view svg);
};

}  // namespace eng
