/*
 * Supplies the view matrix and clip arithmetic for the scene walk: an enabled RectMask2D becomes
 * an axis-aligned canvas box that narrows the clip handed down to the children.
 */
#include "engine/render/SceneTraversal.h"

#include <algorithm>

#include "engine/ui/Camera.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Affine SceneTraversal::ViewOf(const World& world) {
    return Camera::MainView(world);
}

std::optional<Rect> SceneTraversal::ClipOf(const GameObject& object, const Affine& toCanvas,
                                           std::optional<Rect> clip) {
    if (!object.holdsClipper()) return clip;
    auto* mask = object.GetComponent<RectMask2D>();
    if (!mask || !mask->enabled()) return clip;
    auto* rt = object.GetComponent<RectTransform>();
    if (!rt) return clip;
    // A rotated mask clips to the box around it, not to its turned outline.
    Rect box = Bounds(toCanvas, rt->rect());
    return clip ? Intersect(*clip, box) : box;
}

Rect SceneTraversal::Bounds(const Affine& toCanvas, Rect local) {
    // All four corners are mapped, since rotation or a negative scale can make any of them the
    // extreme one.
    Vec2 corners[4] = {toCanvas.Apply({local.x, local.y}), toCanvas.Apply({local.x + local.w, local.y}),
                       toCanvas.Apply({local.x, local.y + local.h}),
                       toCanvas.Apply({local.x + local.w, local.y + local.h})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (Vec2 c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect SceneTraversal::Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Boxes that do not meet get zero size, not a negative one: x spans 0..10 and 20..30 give x 20
    // and width max(0, 10 - 20) = 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace eng
