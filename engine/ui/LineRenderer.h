#pragma once

#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/ui/Graphic.h"

namespace eng {

// A polyline. Points are world positions, or positions in the object's own space when
// `useWorldSpace` is off; `width` is in world units.
class LineRenderer : public Component, public Graphic {
    ENG_COMPONENT(LineRenderer)
public:
    static void Describe(ClassBuilder<LineRenderer>& c) {
        c.Field("points", &LineRenderer::points_)
            .Field("width", &LineRenderer::width_)
            .Field("color", &LineRenderer::color_)
            .Field("loop", &LineRenderer::loop_)
            .Field("useWorldSpace", &LineRenderer::useWorldSpace_);
    }

    Graphic* AsGraphic() override { return this; }

    int positionCount() const { return static_cast<int>(points_.size()); }
    // New points start at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    // An index outside the line changes nothing.
    void SetPosition(int index, Vec2 point);
    // An index outside the line reads as the origin.
    Vec2 GetPosition(int index) const;
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) { points_ = std::move(points); }

    float width() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }

    void Draw(const Affine& toCanvas, const DrawContext& context, DrawList& out) const override;

private:
    std::vector<Vec2> points_;
    float width_ = 2;
    Color color_ = kWhite;
    bool loop_ = false;
    bool useWorldSpace_ = true;
};

}  // namespace eng
