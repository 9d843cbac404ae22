/*
 * Rebuilds a frame's draw list from the scene walk and the overlay callbacks; the main camera
 * gives background and view, with black and a default Affine when there is none.
 */
#include "engine/render/SceneDrawer.h"

#include "engine/render/OverlayLayer.h"
#include "engine/render/SceneTraversal.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"

namespace eng {

void SceneDrawer::Draw(World& world, DrawList& out) {
    out.Clear();
    const Camera* camera = Camera::Main(world);
    out.background = camera ? camera->backgroundColor() : kBlack;
    DrawContext context;
    context.view = camera ? camera->ViewMatrix() : Affine{};
    SceneTraversal::Walk(world, context.view, [&](const SceneTraversal::Node& node) {
        // One context serves the whole walk, so its clip must be replaced at each node before the
        // graphics there draw.
        context.clip = node.clip;
        for (auto& component : node.object.components()) {
            if (!component->enabled() || component->destroyPending()) continue;
            if (const Graphic* graphic = component->AsGraphic()) graphic->Draw(node.toCanvas, context, out);
        }
    });
    // Appended after the walk, because later commands lie on top.
    std::vector<OverlayDraw> overlays;
    OverlayLayer::Of(world).Collect(overlays);
    for (auto& overlay : overlays)
        out.commands.emplace_back(overlay);
}

DrawList SceneDrawer::Draw(World& world) {
    DrawList list;
    Draw(world, list);
    return list;
}

}  // namespace eng
