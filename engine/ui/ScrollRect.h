#pragma once

#include <optional>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

// A scroll view: dragging moves `content` inside the viewport (this object's RectTransform box
// unless `viewport` names another object) along the enabled axes, never past the content's
// edges. A flick keeps moving and slows down when `inertia` is on. Normalised positions run
// 0..1: vertical 1 = top edge shown, 0 = bottom; horizontal 0 = left edge shown, 1 = right.
// Content smaller than the viewport rests at its top (vertical) or left (horizontal).
class ScrollRect : public Component, public PointerHandler {
    ENG_COMPONENT(ScrollRect)
public:
    static void Describe(ClassBuilder<ScrollRect>& c) {
        c.Field("content", &ScrollRect::content_)
            .Field("viewport", &ScrollRect::viewport_)
            .Field("horizontal", &ScrollRect::horizontal_)
            .Field("vertical", &ScrollRect::vertical_)
            .Field("inertia", &ScrollRect::inertia_)
            .Field("decelerationRate", &ScrollRect::decelerationRate_)
            .Op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
            .Op("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
            .Op("StopMovement", &ScrollRect::StopMovement);
    }

    PointerHandler* AsPointerHandler() override { return this; }
    bool HandlesDrag() const override { return true; }

    GameObject* content() const { return content_.get(); }
    void SetContent(GameObject* content) { content_ = content; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);

    Vec2 velocity() const { return velocity_; }  // content units per second
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    void Update(float dt) override;
    // At rest: not dragged, no flick still moving, the content inside its edges.
    bool IsIdle() const override;
    void OnDisable() override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    // Boxes in the space of the content's parent, where the content's position lives.
    struct Bounds {
        Rect view;
        Rect content;
    };
    std::optional<Bounds> Measure() const;
    // The point under a canvas position, in the content's parent space.
    std::optional<Vec2> ToContentParent(Vec2 canvas) const;
    // Moves the content back inside on the enabled axes; returns the correction made.
    Vec2 Clamp();
    // The move Clamp would make now.
    Vec2 Correction() const;
    void SetNormalized(int axis, float position);
    float Normalized(int axis) const;

    Ref<GameObject> content_;
    Ref<GameObject> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;  // velocity kept after one second

    bool dragging_ = false;
    Vec2 dragStartPointer_;
    Vec2 dragStartContent_;
    Vec2 velocity_;
    Vec2 lastPosition_;
};

}  // namespace eng
