#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Math.h"

namespace eng {

// A tap area for room objects. Hit only where no UI raycast target is under the finger.
// A size of (0, 0) takes the object's RectTransform box (or its SpriteRenderer's size).
class BoxCollider2D : public Component {
    ENG_COMPONENT(BoxCollider2D)
public:
    static void Describe(ClassBuilder<BoxCollider2D>& c) {
        c.Field("size", &BoxCollider2D::size_).Field("offset", &BoxCollider2D::offset_);
    }

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }

    // The box in the object's own units.
    Rect rect() const;

private:
    Vec2 size_{0, 0};
    Vec2 offset_{0, 0};
};

}  // namespace eng
