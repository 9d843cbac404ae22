#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/DrawList.h"

namespace eng {

// Which output pixels can differ between two draw lists: the old and the new bounds of every item
// that changed, was added or went, merged into a few rectangles. A pixel outside them is touched by
// the same items in the same order in both lists, so it keeps its colour.
class DamageRects {
public:
    // Output pixels a command may touch; none when it draws nothing. Must never be too small.
    using Bounds = std::function<std::optional<SDL_Rect>(const DrawCommand&)>;

    // Rectangles to redraw on a width x height output, at most `most` of them; none when nothing
    // can look different; nullopt when redrawing everything is as cheap (a new background, or more
    // than `fullShare` of the output changed).
    static std::optional<std::vector<SDL_Rect>> Between(const DrawList& before, const DrawList& after,
                                                        const Bounds& bounds, int width, int height,
                                                        std::size_t most = 4, double fullShare = 0.85);

    // Joins overlapping or nearly touching rectangles, then the pairs that grow least, until at
    // most `most` are left.
    static std::vector<SDL_Rect> Merge(std::vector<SDL_Rect> rects, std::size_t most);
};

}  // namespace eng
