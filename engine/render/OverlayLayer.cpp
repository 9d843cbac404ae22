/*
 * Keeps a world's full-screen overlay callbacks in one list and runs them in the order added;
 * Covers repeats the Collect pass into a scratch list, so the callbacks also run when only
 * coverage is asked.
 */
#include "engine/render/OverlayLayer.h"

#include <algorithm>

#include "engine/object/Component.h"
#include "engine/scene/World.h"

namespace eng {

OverlayLayer& OverlayLayer::Of(World& world) {
    return world.Extension<OverlayLayer>();
}

void OverlayLayer::Add(Component& owner, DrawFn draw) {
    if (!draw) return;
    entries_.push_back(Entry{&owner, owner.lifeToken(), std::move(draw)});
}

void OverlayLayer::Remove(const Component& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner; });
}

void OverlayLayer::Collect(std::vector<OverlayDraw>& out) {
    // The token is tested before anything reads owner, a raw pointer that dangles once the
    // component is gone.
    std::erase_if(entries_, [](const Entry& e) { return !e.life->alive; });
    // A callback may add or remove others; the snapshot keeps this pass stable.
    auto snapshot = entries_;
    for (auto& entry : snapshot) {
        // An earlier callback in this same pass may have destroyed this owner.
        if (!entry.life->alive) continue;
        if (!entry.owner->isActiveAndEnabled() || entry.owner->destroyPending()) continue;
        entry.draw(out);
    }
}

bool OverlayLayer::Covers() {
    std::vector<OverlayDraw> draws;
    Collect(draws);
    return std::any_of(draws.begin(), draws.end(), [](const OverlayDraw& d) { return d.color.a > 0; });
}

}  // namespace eng
