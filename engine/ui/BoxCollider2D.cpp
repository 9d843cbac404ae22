/*
 * Works out a collider's box, either from its own size centred on the offset or from a sibling
 * component's box shifted by it.
 */
#include "engine/ui/BoxCollider2D.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"

namespace eng {

Rect BoxCollider2D::rect() const {
    // Size (40, 20) with offset (10, 0) starts at (-10, -10).
    if (size_.x > 0 || size_.y > 0)
        return {offset_.x - size_.x / 2, offset_.y - size_.y / 2, size_.x, size_.y};
    Rect box;
    if (auto* rt = GetComponent<RectTransform>()) {
        box = rt->rect();
    } else if (auto* sr = GetComponent<SpriteRenderer>()) {
        box = sr->rect();
    }
    box.x += offset_.x;
    box.y += offset_.y;
    return box;
}

}  // namespace eng
