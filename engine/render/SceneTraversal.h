#pragma once

#include <optional>

#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/scene/World.h"

namespace eng {

// Visits the live, active objects of a world depth-first in draw order (scene roots, then
// persistent roots), with each object's local-to-canvas matrix (through the main camera) and
// the clip box of the masks above it. Drawing and hit testing share it, so what is tapped is
// what is seen.
class SceneTraversal {
public:
    struct Node {
        GameObject& object;
        const Affine& toCanvas;
        const std::optional<Rect>& clip;
    };

    // visit(const Node&) for every object in order.
    template <class Fn>
    static void Walk(World& world, Fn&& visit) {
        Walk(world, ViewOf(world), visit);
    }
    // The same with the world -> canvas matrix already known.
    template <class Fn>
    static void Walk(World& world, const Affine& view, Fn&& visit) {
        world.ForEachRoot([&](GameObject& root) { Visit(root, view, std::nullopt, visit); });
    }

    static Affine ViewOf(const World& world);
    // `clip` narrowed by a RectMask2D on `object`, if it has one.
    static std::optional<Rect> ClipOf(const GameObject& object, const Affine& toCanvas,
                                      std::optional<Rect> clip);
    // The axis-aligned canvas box around a local rectangle.
    static Rect Bounds(const Affine& toCanvas, Rect local);
    static Rect Intersect(Rect a, Rect b);

private:
    template <class Fn>
    static void Visit(GameObject& object, const Affine& parent, std::optional<Rect> clip, Fn& visit) {
        if (!object.activeInHierarchy() || object.destroyPending()) return;
        Affine toCanvas = parent * object.transform().LocalMatrix();
        clip = ClipOf(object, toCanvas, clip);
        visit(Node{object, toCanvas, clip});
        for (auto& child : object.children())
            Visit(*child, toCanvas, clip, visit);
    }
};

}  // namespace eng
