#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Math.h"

namespace eng {

// The layout box of a UI object: a size and the pivot (0..1 on each axis) that sits at the
// object's position. Layouts write it with the "size" and "pivot" shorthands.
class RectTransform : public Component {
    ENG_COMPONENT(RectTransform)
public:
    static void Describe(ClassBuilder<RectTransform>& c) {
        c.Field("size", &RectTransform::size_).Field("pivot", &RectTransform::pivot_);
    }

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }

    // The box in the object's own units; x, y is its lower-left corner.
    Rect rect() const;

private:
    Vec2 size_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace eng
