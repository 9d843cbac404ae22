#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/render/SdlCanvasRenderer.h"
#include "platform/render/SdlHandles.h"

namespace eng {

// The last frame kept in a target texture, so a new list redraws only the pixels that can differ
// from it (DamageRects) and the texture is then copied to the output. Where the renderer has no
// target textures, every frame is drawn whole straight to the output; a software renderer
// keeps the frame but draws it whole.
class RetainedFrame {
public:
    RetainedFrame(SDL_Renderer* renderer, SdlCanvasRenderer& canvas);

    struct Drawn {
        bool full = false;
        std::vector<SDL_Rect> rects;  // what was redrawn when not full
    };
    // Draws `list` into the kept frame, whole when `full` (or the output's size changed, or there is
    // no frame yet), and leaves it on the output ready to present. Not full with no rectangles:
    // nothing visible changed and the output was left as it was.
    Drawn Draw(const DrawList& list, bool full);
    // The list last drawn; none before the first or after Drop().
    const std::optional<DrawList>& last() const { return last_; }

    // The renderer lost its textures: the next Draw is whole.
    void Drop();

    // The kept frame as R, G, B, A rows; empty when there is none.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    bool EnsureTarget(int w, int h);

    SDL_Renderer* renderer_;
    SdlCanvasRenderer& canvas_;
    TexturePtr target_;
    int width_ = 0, height_ = 0;
    bool targets_ = true;  // the renderer can draw into textures
    bool partial_ = true;  // and draws a clipped part exactly as the whole
    std::optional<DrawList> last_;
};

}  // namespace eng
