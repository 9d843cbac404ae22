#pragma once

#include "engine/render/DrawList.h"

namespace eng {

class World;

// Turns a world into what one frame draws: every enabled graphic of every active object in
// tree order, then the overlay rectangles above them all.
class SceneDrawer {
public:
    static void Draw(World& world, DrawList& out);
    static DrawList Draw(World& world);
};

}  // namespace eng
