/*
 * Chooses for each frame between redrawing the kept texture whole, redrawing only its damaged
 * rectangles, and drawing straight to the output. Damage is measured between last_ and the new
 * list, so Drop, which also runs on a change of size, clears both the texture and last_ to force a
 * whole redraw. Draw binds the texture, lets the canvas renderer fill it, then binds the output
 * again and copies.
 */
#include "platform/render/RetainedFrame.h"

#include "platform/render/DamageRects.h"

namespace eng {

RetainedFrame::RetainedFrame(SDL_Renderer* renderer, SdlCanvasRenderer& canvas)
    : renderer_(renderer), canvas_(canvas) {
    SDL_RendererInfo info{};
    const bool got = SDL_GetRendererInfo(renderer, &info) == 0;
    targets_ = got && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    // Its clipped turned and scaled copies sample other source pixels than unclipped ones.
    partial_ = got && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

void RetainedFrame::Drop() {
    target_.reset();
    width_ = height_ = 0;
    last_.reset();
}

bool RetainedFrame::EnsureTarget(int w, int h) {
    if (!targets_) return false;
    if (target_ && w == width_ && h == height_) return true;
    Drop();
    target_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!target_) {
        // A failed creation is not tried again: later frames go straight to the output. Drop does
        // not reset this.
        targets_ = false;
        return false;
    }
    // Copied pixel for pixel: no blending with what is under it, no filtering.
    SDL_SetTextureBlendMode(target_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target_.get(), SDL_ScaleModeNearest);
    width_ = w;
    height_ = h;
    return true;
}

RetainedFrame::Drawn RetainedFrame::Draw(const DrawList& list, bool full) {
    Drawn drawn;
    // The output is bound before its size is read, because SDL reports the size of a bound target
    // texture instead.
    SDL_SetRenderTarget(renderer_, nullptr);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || !EnsureTarget(w, h) ||
        SDL_SetRenderTarget(renderer_, target_.get()) != 0) {
        canvas_.Render(list);
        drawn.full = true;
        last_ = list;
        return drawn;
    }
    std::optional<std::vector<SDL_Rect>> rects;
    // The bounds are measured on the output of the last Render, which is this size.
    if (!full && partial_ && last_)
        rects = DamageRects::Between(
            *last_, list, [this](const DrawCommand& c) { return canvas_.Bounds(c); }, w, h);
    if (rects) {
        // Each rectangle replays the list clipped to it, so overlapping commands still blend in
        // order.
        for (const SDL_Rect& r : *rects)
            canvas_.Render(list, r);
        drawn.rects = std::move(*rects);
    } else {
        canvas_.Render(list);
        drawn.full = true;
    }
    last_ = list;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!drawn.full && drawn.rects.empty()) return drawn;  // the output still shows this frame
    // Lifts any clip set on the output, which would otherwise cut the copy short.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_.get(), nullptr, nullptr);
    return drawn;
}

std::vector<std::uint8_t> RetainedFrame::ReadPixels() const {
    std::vector<std::uint8_t> pixels;
    if (!target_) return pixels;
    // Reading needs the kept texture bound, so the caller's target is remembered and put back
    // afterwards.
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, target_.get()) != 0) return pixels;
    pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width_ * 4) != 0)
        pixels.clear();
    SDL_SetRenderTarget(renderer_, before);
    return pixels;
}

}  // namespace eng
