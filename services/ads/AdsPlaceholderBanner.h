#pragma once

#include <atomic>
#include <memory>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Math.h"

namespace eng {
class GameObject;
}

namespace soramine {

// A placeholder banner: a strip (or a medium rectangle) in the game's own style at the bottom of
// the canvas, saying plainly where an ad would be; shown while its ad has loaded and is not hidden.
class AdsPlaceholderBanner : public eng::Component {
    ENG_COMPONENT(AdsPlaceholderBanner)
public:
    static void Describe(eng::ClassBuilder<AdsPlaceholderBanner>&) {}

    // Builds the strip (or with `rect` the medium rectangle) under `root`, the banner's own
    // object, hidden.
    static AdsPlaceholderBanner& Build(eng::GameObject& root, eng::Vec2 centre, eng::Vec2 size, bool rect);

    // Read every frame: the SDK's thread writes `loaded`.
    std::shared_ptr<std::atomic<bool>> loaded = std::make_shared<std::atomic<bool>>(false);
    bool wantVisible = false;

    bool isVisible() const;
    // Shows or hides the strip now.
    void Sync();

    void Update(float dt) override;
    // The strip shows as it should: `loaded` and `wantVisible` change on the main thread (a
    // posted result wakes the window), so the next frame syncs them.
    bool IsIdle() const override;
};

}  // namespace soramine
