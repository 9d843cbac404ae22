/*
 * Stores a polyline's points and draws them as one line command. Width is scaled by the view
 * alone, even for points in object space: a view that doubles sizes has determinant 4, whose root
 * 2 turns width 3 into 6.
 */
#include "engine/ui/LineRenderer.h"

#include <cmath>

namespace eng {

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line instead of wrapping to a huge size.
    points_.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
}

void LineRenderer::SetPosition(int index, Vec2 point) {
    if (index < 0 || index >= positionCount()) return;
    points_[static_cast<std::size_t>(index)] = point;
}

Vec2 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<std::size_t>(index)];
}

void LineRenderer::Draw(const Affine& toCanvas, const DrawContext& context, DrawList& out) const {
    if (points_.size() < 2 || width_ <= 0 || color_.a <= 0) return;
    // World points need only the camera's view; local ones take the object's full matrix.
    const Affine& map = useWorldSpace_ ? context.view : toCanvas;
    LineDraw draw;
    draw.points.reserve(points_.size());
    for (Vec2 p : points_)
        draw.points.push_back(map.Apply(p));
    // Width follows the camera's zoom (the length of a unit vector through the view).
    draw.width =
        width_ * std::sqrt(std::fabs(context.view.a * context.view.d - context.view.b * context.view.c));
    draw.color = color_;
    draw.loop = loop_;
    out.commands.emplace_back(std::move(draw));
}

}  // namespace eng
