#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "platform/render/CanvasViewport.h"
#include "platform/render/FontFaces.h"
#include "platform/render/FontLocator.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteSource.h"
#include "platform/render/TextLayout.h"

namespace eng {

struct CanvasRendererOptions {
    // A font file to use instead of asking fontconfig (and the face within a collection).
    std::filesystem::path fontPath;
    int fontIndex = 0;
    FontQuery fontQuery;
    SpriteCache::Options sprites;
    std::size_t glyphCapacity = 4096;
};

// Draws a DrawList through any SDL_Renderer: a window's, or a software renderer on a surface
// for headless screenshots; both go through the same calls, so they agree.
//
// The canvas is fitted to the renderer's output in pixels (SDL_GetRendererOutputSize, so a
// high-DPI window is drawn at its real resolution) and letterboxed in the list's background
// colour. Sprites, text and lines are clipped to the canvas, sprites and text also to the box of an
// enclosing RectMask2D; overlays cover the whole output.
// Render() does not present.
class SdlCanvasRenderer final : public Renderer {
public:
    // `renderer`, `sprites` and `log` must outlive the result. Fails (with `error` saying why,
    // naming the font package when no font is found) rather than drawing without text.
    static std::unique_ptr<SdlCanvasRenderer> Create(SDL_Renderer* renderer, SpriteSource& sprites, Log& log,
                                                     const CanvasRendererOptions& options,
                                                     std::string& error);

    void Render(const DrawList& list) override;
    // Draws only the pixels inside `region` (output pixels), as a full Render would leave them
    // there; nothing outside it changes.
    void Render(const DrawList& list, const SDL_Rect& region);

    // Output pixels `command` may touch when drawn on the output of the last Render (a little
    // generous, never too small); none when it draws nothing.
    std::optional<SDL_Rect> Bounds(const DrawCommand& command);

    // Whether the last frame drew a sprite from a stand-in size: drawing the same list again
    // would look sharper, so a window that only redraws on change should redraw once more.
    bool wantsAnotherFrame() const { return wantsAnotherFrame_; }

    // Where the text's characters go, in its local units: the layout Render() draws.
    TextLayout Layout(const TextDraw& text);

    // Drops every texture (after the renderer lost them, or to free memory).
    void DropCaches();

    const FontFace& font() const { return fonts_->face(); }
    const CanvasViewport& viewport() const { return viewport_; }
    const SpriteCache& sprites() const { return sprites_; }
    const GlyphCache& glyphs() const { return glyphs_; }

private:
    struct Token {};

public:
    SdlCanvasRenderer(Token, SDL_Renderer* renderer, SpriteSource& sprites, Log& log,
                      const CanvasRendererOptions& options, std::unique_ptr<FontFaces> fonts);

private:
    class MaskScope;
    void Draw(const SpriteDraw& sprite);
    void Draw(const TextDraw& text);
    void Draw(const LineDraw& line);
    void Draw(const OverlayDraw& overlay);
    void Draw(const DrawList& list, const SDL_Rect* region);
    // The layout of a text as drawn: laid out again only when what it depends on changed.
    const TextLayout& CachedLayout(const TextDraw& text);
    std::optional<SDL_Rect> Masked(SDL_Rect box, const std::optional<Rect>& mask) const;
    std::optional<SDL_Rect> BoundsOf(const SpriteDraw& sprite);
    std::optional<SDL_Rect> BoundsOf(const TextDraw& text);
    std::optional<SDL_Rect> BoundsOf(const LineDraw& line) const;
    std::optional<SDL_Rect> BoundsOf(const OverlayDraw& overlay) const;
    void Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                const std::vector<int>& indices);

    SDL_Renderer* renderer_;
    std::unique_ptr<FontFaces> fonts_;
    SpriteCache sprites_;
    GlyphCache glyphs_;
    CanvasViewport viewport_;
    SDL_Rect clip_{};
    SDL_Rect output_{};  // what an overlay covers: the whole output, or the region being redrawn
    bool wantsAnotherFrame_ = false;
    struct CachedText {
        TextLayout layout;
        std::uint64_t usedIn = 0;
    };
    std::unordered_map<std::string, CachedText> layouts_;  // keyed by what the layout depends on
    std::uint64_t frame_ = 0;
};

}  // namespace eng
