#pragma once

#include <optional>

#include "engine/object/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

// What a graphic needs besides its own matrix when it draws.
struct DrawContext {
    Affine view;               // world -> canvas (the main camera)
    std::optional<Rect> clip;  // scissor of enclosing masks, canvas units
};

// Something that draws. A component returns itself from AsGraphic(); the scene drawer asks every
// enabled graphic of every active object, in tree order.
class Graphic {
public:
    virtual ~Graphic() = default;

    // Appends this graphic's commands; `toCanvas` maps its object's local space onto the canvas.
    virtual void Draw(const Affine& toCanvas, const DrawContext& context, DrawList& out) const = 0;

    // The local rectangle that catches presses, or nothing when this graphic is not a raycast target.
    virtual std::optional<Rect> RaycastRect() const { return std::nullopt; }
};

inline Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace eng
