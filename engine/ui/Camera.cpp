/*
 * Finds the main camera and converts points between world, canvas and screen. ViewMatrix goes from
 * world to canvas and CanvasToWorld undoes the same zoom and position by hand, so the two must
 * change together.
 */
#include "engine/ui/Camera.h"

#include "engine/scene/World.h"
#include "engine/ui/Input.h"

namespace eng {

Camera* Camera::Main(const World& world) {
    Camera* found = nullptr;
    // A lambda cannot name itself, so it is passed in as `self` to recurse. Returning at an
    // inactive object skips its whole subtree.
    auto visit = [&](auto& self, const GameObject& object) -> void {
        if (found || !object.activeInHierarchy() || object.destroyPending()) return;
        for (auto& c : object.components()) {
            if (auto* camera = dynamic_cast<Camera*>(c.get());
                camera && camera->enabled() && !camera->destroyPending()) {
                found = camera;
                return;
            }
        }
        for (auto& child : object.children())
            self(self, *child);
    };
    world.ForEachRoot([&](const GameObject& root) { visit(visit, root); });
    return found;
}

Affine Camera::MainView(const World& world) {
    const Camera* camera = Main(world);
    return camera ? camera->ViewMatrix() : Affine{};
}

float Camera::zoom() const {
    // Size 280 gives 560 / 280 = 2. The fallback to 1 also keeps CanvasToWorld from dividing by
    // zero.
    return orthographicSize_ > 0 ? kDefaultSize / orthographicSize_ : 1.0f;
}

Affine Camera::ViewMatrix() const {
    float k = zoom();
    Vec2 at = gameObject().WorldPosition();
    // With k = 2 and the camera at x 100, world x 150 becomes 150 * 2 - 200 = 100.
    return Affine{k, 0, 0, k, -at.x * k, -at.y * k};
}

Vec2 Camera::WorldToCanvas(Vec2 world) const {
    return ViewMatrix().Apply(world);
}

Vec2 Camera::CanvasToWorld(Vec2 canvas) const {
    float k = zoom();
    Vec2 at = gameObject().WorldPosition();
    return {canvas.x / k + at.x, canvas.y / k + at.y};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return CanvasToWorld(world().input().ScreenToCanvas(screen));
}

Vec2 Camera::WorldToScreenPoint(Vec2 worldPoint) const {
    return world().input().CanvasToScreen(WorldToCanvas(worldPoint));
}

}  // namespace eng
