/*
 * Scales the canvas by the smaller axis ratio, so it fits both ways, and gives its whole-pixel
 * area.
 */
#include "platform/render/CanvasViewport.h"

#include <algorithm>
#include <cmath>

namespace eng {

CanvasViewport::CanvasViewport(int outputWidth, int outputHeight)
    : width_(std::max(1, outputWidth)), height_(std::max(1, outputHeight)) {
    scale_ = std::min(static_cast<float>(width_) / kCanvasWidth, static_cast<float>(height_) / kCanvasHeight);
}

SDL_Rect CanvasViewport::canvasRect() const {
    Vec2 topLeft = ToScreen({-kCanvasWidth / 2, kCanvasHeight / 2});
    Vec2 bottomRight = ToScreen({kCanvasWidth / 2, -kCanvasHeight / 2});
    // Edges are rounded, not the size. A 1280 x 1120 output has scale min(2, 1) = 1 and gives
    // {320, 0, 640, 1120}.
    int x0 = static_cast<int>(std::lround(topLeft.x));
    int y0 = static_cast<int>(std::lround(topLeft.y));
    int x1 = static_cast<int>(std::lround(bottomRight.x));
    int y1 = static_cast<int>(std::lround(bottomRight.y));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace eng
