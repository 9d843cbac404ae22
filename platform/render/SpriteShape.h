#pragma once

#include <optional>
#include <vector>

#include "engine/render/DrawList.h"

namespace eng {

// The triangles of one sprite in its local units, with texture coordinates (u right, v down):
// the whole rectangle, or the part a fill method leaves showing.
struct SpriteShape {
    struct Vertex {
        Vec2 local;
        Vec2 uv;
    };
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // triangles

    // naturalAspect (width / height of the source picture) is used when the sprite keeps its aspect.
    static SpriteShape Build(const SpriteDraw& draw, std::optional<float> naturalAspect = std::nullopt);

    // The largest rectangle of the given aspect centred in `box`.
    static Rect Fit(Rect box, float aspect);
};

}  // namespace eng
