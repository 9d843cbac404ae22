/*
 * Finds the object under a canvas point by walking the scene once and testing each enabled
 * component's box. Later matches overwrite earlier ones, so the last one visited wins. Graphics
 * and colliders are remembered separately.
 */
#include "engine/ui/Raycaster.h"

#include "engine/render/OverlayLayer.h"
#include "engine/render/SceneTraversal.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {

bool Inside(const Affine& toCanvas, Rect local, Vec2 canvas) {
    if (local.w <= 0 || local.h <= 0) return false;
    auto inverse = toCanvas.Inverse();
    // The point is taken into local space, which handles rotation; a matrix without an inverse is
    // never hit.
    return inverse && local.Contains(inverse->Apply(canvas));
}

}  // namespace

Raycaster::Hit Raycaster::Raycast(World& world, Vec2 canvas) {
    // A fade through a colour lies above the whole UI: a tap under it reaches nothing.
    if (OverlayLayer::Of(world).Covers()) return {};
    GameObject* ui = nullptr;
    GameObject* collider = nullptr;
    SceneTraversal::Walk(world, [&](const SceneTraversal::Node& node) {
        // Skips this node only; the walk goes on.
        if (node.clip && !node.clip->Contains(canvas)) return;
        for (auto& component : node.object.components()) {
            if (!component->enabled() || component->destroyPending()) continue;
            if (Graphic* graphic = component->AsGraphic()) {
                if (auto rect = graphic->RaycastRect(); rect && Inside(node.toCanvas, *rect, canvas))
                    ui = &node.object;
            } else if (auto* box = dynamic_cast<BoxCollider2D*>(component.get())) {
                if (Inside(node.toCanvas, box->rect(), canvas)) collider = &node.object;
            }
        }
    });
    // A graphic beats a collider even when the collider was visited later.
    if (ui) return {ui, true};
    return {collider, false};
}

}  // namespace eng
