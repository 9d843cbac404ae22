#pragma once

#include <vector>

#include "engine/object/Math.h"

namespace eng {

// A thick polyline as triangles, built in output pixels: mitred joins, bevelled where a mitre
// would reach too far, flat ends; a loop joins its last point back to its first.
struct LineStrip {
    std::vector<Vec2> vertices;
    std::vector<int> indices;

    static LineStrip Build(const std::vector<Vec2>& points, float width, bool loop);
};

}  // namespace eng
