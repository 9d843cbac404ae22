#pragma once

#include <SDL.h>

#include "engine/object/Math.h"

namespace eng {

// Where the 640 x 1120 canvas sits on an output of some pixel size: scaled to fit, centred,
// the rest letterboxed. The same mapping as eng::Input, so taps land where things are drawn.
class CanvasViewport {
public:
    static constexpr float kCanvasWidth = 640;
    static constexpr float kCanvasHeight = 1120;

    CanvasViewport() : CanvasViewport(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight)) {}
    CanvasViewport(int outputWidth, int outputHeight);

    int outputWidth() const { return width_; }
    int outputHeight() const { return height_; }
    float scale() const { return scale_; }  // output pixels per canvas unit

    // Canvas units (y up, origin at the centre) to output pixels (y down, origin top-left).
    Vec2 ToScreen(Vec2 canvas) const {
        return {canvas.x * scale_ + static_cast<float>(width_) / 2,
                static_cast<float>(height_) / 2 - canvas.y * scale_};
    }

    // The canvas area in whole output pixels (what the bars surround).
    SDL_Rect canvasRect() const;

private:
    int width_;
    int height_;
    float scale_;
};

}  // namespace eng
