#pragma once

#include "engine/object/Math.h"
#include "engine/object/Ref.h"

namespace eng {

class GameObject;

// One pointer event as the handlers see it. Screen positions are pixels (origin top-left, y down),
// canvas positions are canvas units (origin at the centre, y up).
struct PointerEvent {
    int fingerId = 0;
    Vec2 screen;
    Vec2 canvas;
    Vec2 delta;        // screen movement since this finger's previous event
    Vec2 deltaCanvas;  // the same in canvas units
    Vec2 pressScreen;  // where the finger went down
    Vec2 pressCanvas;
    Ref<GameObject> pressed;  // the object whose handlers took the press (may be empty)
    Ref<GameObject> hit;      // the raycast target under the finger when it went down
    bool dragging = false;    // a drag has begun for this press
};

}  // namespace eng
