/*
 * Moves the dust with the current touch, sideways only, and puts it last among its siblings at the
 * start.
 */
#include "stages/objects/anywhere/Dust.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"

namespace soramine {

void Dust::Describe(eng::ClassBuilder<Dust>& c) {
    c.Op("OnDrug", &Dust::OnDrug);
}

void Dust::Start() {
    gameObject().SetAsLastSibling();
}

void Dust::OnDrug() {
    const eng::PointerEvent* touch = eng::EventSystem::Current(world());
    // With no current touch the dust stays where it is.
    if (!touch) return;
    const eng::Camera* camera = eng::Camera::Main(world());
    const eng::Vec2 point = camera ? camera->CanvasToWorld(touch->canvas) : touch->canvas;
    eng::Vec3& position = transform().localPosition;
    // A touch at x 200 leaves the dust at 170, one at 5 leaves it at 22.
    position.x = std::clamp(point.x, kMinX, kMaxX);
    position.y = kFloorY;
}

}  // namespace soramine
