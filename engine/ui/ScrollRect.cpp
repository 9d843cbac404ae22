/*
 * Scrolls a content object under a viewport by writing its localPosition. A drag records where
 * pointer and content started, and each move places the content relative to that start; Update
 * meanwhile samples its speed, which carries on as a flick after release. Measure puts both boxes
 * in the space of the content's parent, and Correction works out from them how far the content
 * lies outside its limits. Drag and flick both finish with Clamp, which applies that correction.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SceneTraversal.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

float& Axis(Vec3& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Min(Rect r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Extent(Rect r, int axis) {
    return axis == 0 ? r.w : r.h;
}

// Content without a parent has its position directly in world space, so a default Affine stands in
// for the missing parent.
Affine WorldMatrixOf(const GameObject* object) {
    return object ? object->WorldMatrix() : Affine{};
}

}  // namespace

// Gives nothing when either object or its RectTransform is absent, or when the parent's matrix has
// no inverse, as with a zero scale. Callers then leave the content where it is.
std::optional<ScrollRect::Bounds> ScrollRect::Measure() const {
    GameObject* content = content_.get();
    if (!content) return std::nullopt;
    auto* contentRect = content->GetComponent<RectTransform>();
    GameObject* viewport = viewport_ ? viewport_.get() : &gameObject();
    auto* viewRect = viewport ? viewport->GetComponent<RectTransform>() : nullptr;
    if (!contentRect || !viewRect) return std::nullopt;
    auto toParent = WorldMatrixOf(content->parent()).Inverse();
    if (!toParent) return std::nullopt;
    Bounds b;
    // The viewport may sit anywhere in the hierarchy, so its box goes through world space; the
    // content's box needs just its local matrix.
    b.view = SceneTraversal::Bounds(*toParent * viewport->WorldMatrix(), viewRect->rect());
    b.content = SceneTraversal::Bounds(content->transform().LocalMatrix(), contentRect->rect());
    return b;
}

std::optional<Vec2> ScrollRect::ToContentParent(Vec2 canvas) const {
    GameObject* content = content_.get();
    if (!content) return std::nullopt;
    auto inverse = (SceneTraversal::ViewOf(world()) * WorldMatrixOf(content->parent())).Inverse();
    if (!inverse) return std::nullopt;
    return inverse->Apply(canvas);
}

Vec2 ScrollRect::Correction() const {
    auto b = Measure();
    if (!b) return {};
    Vec2 correction;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal_ : vertical_)) continue;
        // Content 300 high in a view 100 high has a range of 200. Offset 0 lines up the lower
        // edges and offset 200 the upper ones.
        float range = Extent(b->content, axis) - Extent(b->view, axis);
        float offset = Min(b->view, axis) - Min(b->content, axis);  // how far the content has moved back
        float wanted;
        // With content 60 and view 100 the range is -40. Taking -40 as the vertical offset lines
        // up the top edges, while 0 lines up the left edges.
        if (range <= 0) {
            // Nothing to scroll: rest at the top, or at the left.
            wanted = axis == 1 ? range : 0.0f;
        } else {
            wanted = std::clamp(offset, 0.0f, range);
        }
        // Positive: content must move up/right by this.
        (axis == 0 ? correction.x : correction.y) = offset - wanted;
    }
    return correction;
}

Vec2 ScrollRect::Clamp() {
    const Vec2 correction = Correction();
    if (correction.x == 0 && correction.y == 0) return correction;
    // A nonzero correction means Measure succeeded, so content_ is set here.
    Vec3& position = content_->transform().localPosition;
    position.x += correction.x;
    position.y += correction.y;
    return correction;
}

bool ScrollRect::IsIdle() const {
    // One test covers two cases: no content counts as idle, a drag in progress does not.
    if (!content_.get() || dragging_) return !content_.get();
    // Leftover velocity does not count with inertia off, because the next Update would clear it
    // without moving anything.
    if (inertia_ && (velocity_.x != 0 || velocity_.y != 0)) return false;
    const Vec2 correction = Correction();
    return correction.x == 0 && correction.y == 0;
}

float ScrollRect::Normalized(int axis) const {
    auto b = Measure();
    if (!b) return axis == 1 ? 1.0f : 0.0f;
    float range = Extent(b->content, axis) - Extent(b->view, axis);
    if (range <= 0) return axis == 1 ? 1.0f : 0.0f;
    return std::clamp((Min(b->view, axis) - Min(b->content, axis)) / range, 0.0f, 1.0f);
}

// Works on an axis even if dragging is disabled for it. It also clears that axis's velocity, since
// a running flick would carry the content away from the requested position.
void ScrollRect::SetNormalized(int axis, float position) {
    auto b = Measure();
    if (!b) return;
    float range = Extent(b->content, axis) - Extent(b->view, axis);
    if (range <= 0) return;
    float wanted = std::clamp(position, 0.0f, 1.0f) * range;
    float offset = Min(b->view, axis) - Min(b->content, axis);
    Axis(content_->transform().localPosition, axis) += offset - wanted;
    (axis == 0 ? velocity_.x : velocity_.y) = 0;
}

float ScrollRect::verticalNormalizedPosition() const {
    return Normalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalized(1, position);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return Normalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalized(0, position);
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    GameObject* content = content_.get();
    auto pointer = ToContentParent(event.canvas);
    if (!content || !pointer) return;
    dragging_ = true;
    velocity_ = {};
    dragStartPointer_ = *pointer;
    dragStartContent_ = content->transform().localPosition.xy();
    // Starting the speed sample here keeps earlier movement out of the first frame's velocity.
    lastPosition_ = dragStartContent_;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    GameObject* content = content_.get();
    if (!dragging_ || !content) return;
    auto pointer = ToContentParent(event.canvas);
    if (!pointer) return;
    // Measured from the start of the drag, not from the last event, so clamped movement is not
    // lost: after overshooting an edge by 30 the pointer must come back 30 before the content
    // follows.
    Vec2 moved = *pointer - dragStartPointer_;
    Vec3& position = content->transform().localPosition;
    if (horizontal_) position.x = dragStartContent_.x + moved.x;
    if (vertical_) position.y = dragStartContent_.y + moved.y;
    Clamp();
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    // The velocity is kept on purpose; Update goes on with it as the flick.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::Update(float dt) {
    GameObject* content = content_.get();
    if (!content || dt <= 0) return;
    Vec3& position = content->transform().localPosition;
    if (dragging_) {
        // Smoothed so one uneven frame does not decide the flick.
        Vec2 now = position.xy();
        Vec2 frameVelocity = (now - lastPosition_) * (1.0f / dt);
        // The blend depends on frame time: dt 0.02 takes 20% of the new speed, and 0.1 or longer
        // takes all of it.
        float k = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (frameVelocity - velocity_) * k;
        lastPosition_ = now;
        return;
    }
    if (inertia_ && (velocity_.x != 0 || velocity_.y != 0)) {
        // The power makes the slowdown independent of frame rate: at rate 0.135, two steps of 0.5
        // s keep about 0.37 each, the same 0.135 as one full second.
        float keep = std::pow(decelerationRate_, dt);
        velocity_ = velocity_ * keep;
        // Decay by a factor has a long tail, so speeds below one unit per second are cut to zero
        // to let IsIdle become true.
        if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
        if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
        if (horizontal_) position.x += velocity_.x * dt;
        if (vertical_) position.y += velocity_.y * dt;
    } else {
        velocity_ = {};
    }
    // Content that grew or shrank, or a flick reaching an edge, is put back inside.
    Vec2 correction = Clamp();
    // Each axis stops by itself, so a diagonal flick that meets a side edge can still move
    // vertically.
    if (correction.x != 0) velocity_.x = 0;
    if (correction.y != 0) velocity_.y = 0;
}

}  // namespace eng
