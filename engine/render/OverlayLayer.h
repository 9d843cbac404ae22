#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/render/DrawList.h"

namespace eng {

class Component;
class World;

// Full-screen rectangles drawn above everything else (fades through a colour). A component
// registers a callback; it is asked every drawing pass while the component is active and
// enabled, and forgotten once the component is gone. While any of them shows at all, the screen
// is covered: nothing under it takes a tap (see Raycaster).
class OverlayLayer {
public:
    using DrawFn = std::function<void(std::vector<OverlayDraw>& out)>;

    explicit OverlayLayer(World&) {}
    static OverlayLayer& Of(World& world);

    void Add(Component& owner, DrawFn draw);
    // Forgets every callback of `owner`.
    void Remove(const Component& owner);
    // Callbacks in the order they were added.
    void Collect(std::vector<OverlayDraw>& out);
    // Whether a rectangle with any opacity would be drawn now.
    bool Covers();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        const Component* owner;
        std::shared_ptr<LifeToken> life;
        DrawFn draw;
    };
    std::vector<Entry> entries_;
};

}  // namespace eng
