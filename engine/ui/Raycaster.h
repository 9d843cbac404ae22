#pragma once

#include "engine/object/Math.h"

namespace eng {

class GameObject;
class World;

// Finds what a canvas point is over: the topmost (last drawn) active, enabled raycast-target
// image or text; failing that, the topmost enabled BoxCollider2D. Rotation, scale and masks
// are honoured. While a full-screen fade covers the screen (OverlayLayer) it is over nothing.
class Raycaster {
public:
    struct Hit {
        GameObject* object = nullptr;
        bool ui = false;  // a raycast-target graphic rather than a collider
    };

    static Hit Raycast(World& world, Vec2 canvas);
    static GameObject* ObjectAt(World& world, Vec2 canvas) { return Raycast(world, canvas).object; }
};

}  // namespace eng
