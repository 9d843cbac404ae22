/*
 * Turns a draw list into SDL calls in list order, and predicts which pixels a command can touch. A
 * Draw pass first sets viewport_, clip_ and output_ from the output size and the optional region;
 * sprites, texts and lines then map their geometry to screen pixels and hand triangles to Submit,
 * while overlays fill a rectangle. Bounds repeats that geometry without drawing and relies on the
 * viewport_ left by the last pass. Sprites, glyphs and text layouts come from caches that live
 * between passes. Commands share the renderer's clip and blend mode, so they restore what they
 * change.
 */
#include "platform/render/SdlCanvasRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>
#include <type_traits>

#include "platform/render/LineStrip.h"
#include "platform/render/SpriteShape.h"

namespace eng {

namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// No rotation or skew, no mirroring: such pictures are snapped to whole pixels to stay sharp.
bool IsUpright(const Affine& m) {
    return std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f && m.a > 0 && m.d > 0;
}

SDL_FPoint Point(Vec2 p) {
    return SDL_FPoint{p.x, p.y};
}
// Rounding each corner by itself lets pictures that share an edge still share it after snapping.
SDL_FPoint Snapped(Vec2 p) {
    return SDL_FPoint{std::round(p.x), std::round(p.y)};
}

}  // namespace

// Narrows the renderer's clip to a RectMask2D's box for one command and puts the canvas clip back
// afterwards. An empty intersection leaves nothing to draw.
class SdlCanvasRenderer::MaskScope {
public:
    MaskScope(SdlCanvasRenderer& owner, const std::optional<Rect>& mask) : owner_(owner) {
        if (!mask) return;
        narrowed_ = true;
        // Canvas y grows upwards and screen y downwards, so the box's top edge is y + h.
        const Vec2 topLeft = owner.viewport_.ToScreen({mask->x, mask->y + mask->h});
        const Vec2 bottomRight = owner.viewport_.ToScreen({mask->x + mask->w, mask->y});
        const int x0 = static_cast<int>(std::lround(topLeft.x));
        const int y0 = static_cast<int>(std::lround(topLeft.y));
        const int x1 = static_cast<int>(std::lround(bottomRight.x));
        const int y1 = static_cast<int>(std::lround(bottomRight.y));
        // Edges are rounded, not the size: 10.4 to 20.6 becomes 10 to 21, 11 pixels wide. A
        // reversed box becomes an empty one.
        const SDL_Rect box{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        SDL_Rect both{};
        // owner.clip_ may already be limited to a redraw region; intersecting with it keeps a mask
        // from widening it.
        empty_ = SDL_IntersectRect(&owner.clip_, &box, &both) == SDL_FALSE;
        if (!empty_) SDL_RenderSetClipRect(owner.renderer_, &both);
    }
    ~MaskScope() {
        if (narrowed_ && !empty_) SDL_RenderSetClipRect(owner_.renderer_, &owner_.clip_);
    }
    MaskScope(const MaskScope&) = delete;
    MaskScope& operator=(const MaskScope&) = delete;

    bool empty() const { return empty_; }

private:
    SdlCanvasRenderer& owner_;
    bool narrowed_ = false;
    bool empty_ = false;
};

// Finds and opens the font before the renderer is built, since the constructor has no way to
// report a failure. An explicit font path wins over the font query, and a missing file there is an
// error, not a reason to fall back to the query.
std::unique_ptr<SdlCanvasRenderer> SdlCanvasRenderer::Create(SDL_Renderer* renderer, SpriteSource& sprites,
                                                             Log& log, const CanvasRendererOptions& options,
                                                             std::string& error) {
    if (renderer == nullptr) {
        error = "no SDL renderer to draw with";
        return nullptr;
    }
    FontFace face;
    if (!options.fontPath.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(options.fontPath, ec)) {
            error = "font file not found: " + options.fontPath.string();
            return nullptr;
        }
        face.path = options.fontPath;
        face.index = options.fontIndex;
    } else {
        auto found = FontLocator::Find(options.fontQuery, error);
        if (!found) return nullptr;
        face = *found;
    }
    auto fonts = FontFaces::Open(face, error);
    if (!fonts) return nullptr;

    CanvasRendererOptions adjusted = options;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // A reported size of 0 means the renderer states no limit, and the option then stands.
        // With the option at 4096, a renderer limited to 2048 x 8192 gives 2048; one allowing
        // 16384 both ways leaves 4096.
        int limit =
            std::min(info.max_texture_width > 0 ? info.max_texture_width : adjusted.sprites.maxTextureSize,
                     info.max_texture_height > 0 ? info.max_texture_height : adjusted.sprites.maxTextureSize);
        adjusted.sprites.maxTextureSize = std::min(adjusted.sprites.maxTextureSize, limit);
    }
    return std::make_unique<SdlCanvasRenderer>(Token{}, renderer, sprites, log, adjusted, std::move(fonts));
}

// glyphs_ is built from *fonts_, so fonts_ has to be declared ahead of it in the class: members
// are initialised in declaration order.
SdlCanvasRenderer::SdlCanvasRenderer(Token, SDL_Renderer* renderer, SpriteSource& sprites, Log& log,
                                     const CanvasRendererOptions& options, std::unique_ptr<FontFaces> fonts)
    : renderer_(renderer),
      fonts_(std::move(fonts)),
      sprites_(renderer, sprites, log, options.sprites),
      glyphs_(renderer, *fonts_, options.glyphCapacity) {}

void SdlCanvasRenderer::DropCaches() {
    sprites_.Clear();
    glyphs_.Clear();
}

void SdlCanvasRenderer::Render(const DrawList& list) {
    Draw(list, nullptr);
}

void SdlCanvasRenderer::Render(const DrawList& list, const SDL_Rect& region) {
    Draw(list, &region);
}

// One pass over the list. With a region, drawing is clipped to it but the list is still replayed
// from its start, so what lies under a translucent command is rebuilt. frame_ advances per pass,
// so a frame redrawn in three regions counts as three.
void SdlCanvasRenderer::Draw(const DrawList& list, const SDL_Rect* region) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
    viewport_ = CanvasViewport(w, h);
    clip_ = viewport_.canvasRect();
    output_ = SDL_Rect{0, 0, w, h};
    if (region != nullptr) {
        SDL_Rect inside{};
        if (SDL_IntersectRect(region, &output_, &inside) == SDL_FALSE) return;
        // output_ is the part of the output this pass may write, letterbox bars included; clip_ is
        // the part of the canvas inside it.
        output_ = inside;
        const SDL_Rect canvas = viewport_.canvasRect();
        // A region wholly in the letterbox bars leaves the clip empty, which selects the
        // overlay-only loop below.
        if (SDL_IntersectRect(&inside, &canvas, &clip_) == SDL_FALSE) clip_ = SDL_Rect{};
    }
    sprites_.BeginFrame();
    // A part redrawn after a whole frame keeps the whole frame's wish for another.
    if (region == nullptr) wantsAnotherFrame_ = false;
    // Texts not drawn for a few frames are laid out again if they come back.
    if (++frame_ % 64 == 0)
        std::erase_if(layouts_, [this](const auto& e) { return e.second.usedIn + 8 < frame_; });

    // Positions here count from the output's corner, so a viewport set elsewhere on the renderer
    // must not shift them.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Color bg = ToSdl(list.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    if (region == nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);  // the letterbox bars and the canvas ground
    } else {
        // A clear ignores the clip; an unblended fill writes the same pixels inside it.
        SDL_RenderSetClipRect(renderer_, &output_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &output_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }

    if (clip_.w > 0 && clip_.h > 0) {
        SDL_RenderSetClipRect(renderer_, &clip_);
        for (const auto& command : list.commands) {
            // Overload resolution picks the Draw for the command's type; a new command type needs
            // both a Draw and a BoundsOf.
            std::visit([this](const auto& c) { Draw(c); }, command);
        }
    } else {
        // Only bars in the region: overlays still cover them.
        for (const auto& command : list.commands) {
            if (const auto* overlay = std::get_if<OverlayDraw>(&command)) Draw(*overlay);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

namespace {

// The whole pixels around a set of screen points, with room for snapping and filtering.
SDL_Rect PixelsAround(const std::vector<Vec2>& points) {
    constexpr float kPad = 2;
    // Reads the first point without a test, so callers must pass at least one.
    float x0 = points.front().x, x1 = x0, y0 = points.front().y, y1 = y0;
    for (Vec2 p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Far outside any output: keep the numbers in range, the clip trims them anyway.
    constexpr float kFar = 1 << 24;
    // Rounds outwards: 10.3 to 20.6 is padded to 8.3 and 22.6, giving left 8 and right 23. Without
    // the clamp, converting a float too large for int would be undefined.
    const int left = static_cast<int>(std::floor(std::clamp(x0 - kPad, -kFar, kFar)));
    const int top = static_cast<int>(std::floor(std::clamp(y0 - kPad, -kFar, kFar)));
    const int right = static_cast<int>(std::ceil(std::clamp(x1 + kPad, -kFar, kFar)));
    const int bottom = static_cast<int>(std::ceil(std::clamp(y1 + kPad, -kFar, kFar)));
    return SDL_Rect{left, top, right - left, bottom - top};
}

}  // namespace

std::optional<SDL_Rect> SdlCanvasRenderer::Bounds(const DrawCommand& command) {
    return std::visit([this](const auto& c) { return BoundsOf(c); }, command);
}

// Trimmed to the canvas and, like MaskScope, to a mask's box.
std::optional<SDL_Rect> SdlCanvasRenderer::Masked(SDL_Rect box, const std::optional<Rect>& mask) const {
    SDL_Rect canvas = viewport_.canvasRect(), out{};
    if (SDL_IntersectRect(&box, &canvas, &out) == SDL_FALSE) return std::nullopt;
    if (!mask) return out;
    const Vec2 topLeft = viewport_.ToScreen({mask->x, mask->y + mask->h});
    const Vec2 bottomRight = viewport_.ToScreen({mask->x + mask->w, mask->y});
    // PixelsAround pads the mask, so this box is a little larger than the one MaskScope clips to;
    // it has to cover that one, not equal it.
    SDL_Rect maskBox = PixelsAround({topLeft, bottomRight});
    SDL_Rect both{};
    if (SDL_IntersectRect(&out, &maskBox, &both) == SDL_FALSE) return std::nullopt;
    return both;
}

// Follows the same steps as Draw for sprites up to the screen positions, so the two must be
// changed together: a box too small would leave old pixels behind in a partial redraw.
std::optional<SDL_Rect> SdlCanvasRenderer::BoundsOf(const SpriteDraw& sprite) {
    if (!(sprite.tint.a > 0)) return std::nullopt;
    std::optional<float> aspect;
    if (!sprite.sprite.empty() && sprite.preserveAspect) aspect = sprites_.Aspect(sprite.sprite);
    SpriteShape shape = SpriteShape::Build(sprite, aspect);
    if (shape.indices.empty()) return std::nullopt;
    std::vector<Vec2> screen;
    screen.reserve(shape.vertices.size());
    for (const auto& v : shape.vertices)
        screen.push_back(viewport_.ToScreen(sprite.transform.Apply(v.local)));
    return Masked(PixelsAround(screen), sprite.clip);
}

std::optional<SDL_Rect> SdlCanvasRenderer::BoundsOf(const TextDraw& text) {
    if (text.runs.empty() || text.visibleChars == 0) return std::nullopt;
    const Affine& m = text.transform;
    // A matrix with no area flattens the text to nothing, and Draw skips it by the same test.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return std::nullopt;
    const TextLayout& layout = CachedLayout(text);
    std::vector<Vec2> screen;
    for (const auto& glyph : layout.glyphs) {
        if (text.visibleChars >= 0 && glyph.index >= text.visibleChars) break;
        // A whole em on every side holds any glyph's ink, whatever the font.
        const float left = glyph.pen.x - glyph.size, right = glyph.pen.x + glyph.advance + glyph.size;
        const float top = glyph.pen.y + 2 * glyph.size, bottom = glyph.pen.y - glyph.size;
        for (Vec2 corner : {Vec2{left, top}, Vec2{right, top}, Vec2{right, bottom}, Vec2{left, bottom}})
            screen.push_back(viewport_.ToScreen(m.Apply(corner)));
    }
    if (screen.empty()) return std::nullopt;
    return Masked(PixelsAround(screen), text.clip);
}

std::optional<SDL_Rect> SdlCanvasRenderer::BoundsOf(const LineDraw& line) const {
    if (!(line.color.a > 0) || line.points.size() < 2) return std::nullopt;
    std::vector<Vec2> screen;
    screen.reserve(line.points.size());
    for (Vec2 p : line.points)
        screen.push_back(viewport_.ToScreen(p));
    // Measures the finished strip instead of the points, because mitred corners reach beyond half
    // the width.
    LineStrip strip = LineStrip::Build(screen, line.width * viewport_.scale(), line.loop);
    if (strip.vertices.empty()) return std::nullopt;
    return Masked(PixelsAround(strip.vertices), std::nullopt);
}

// Skips Masked, which would trim the box to the canvas: an overlay covers the letterbox bars too.
std::optional<SDL_Rect> SdlCanvasRenderer::BoundsOf(const OverlayDraw& overlay) const {
    if (!(overlay.color.a > 0)) return std::nullopt;
    return SDL_Rect{0, 0, viewport_.outputWidth(), viewport_.outputHeight()};
}

// Without a texture the renderer's draw blend mode applies; with one, the texture's own does.
// Empty input is allowed, so callers need not test for it.
void SdlCanvasRenderer::Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                               const std::vector<int>& indices) {
    if (indices.empty()) return;
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlCanvasRenderer::Draw(const SpriteDraw& sprite) {
    if (!(sprite.tint.a > 0)) return;
    MaskScope mask(*this, sprite.clip);
    if (mask.empty()) return;
    const Affine& m = sprite.transform;
    std::optional<float> aspect;
    if (!sprite.sprite.empty() && sprite.preserveAspect) aspect = sprites_.Aspect(sprite.sprite);
    SpriteShape shape = SpriteShape::Build(sprite, aspect);
    if (shape.indices.empty()) return;

    // Rasterise the whole picture at its on-screen size, whatever part a fill shows, so a
    // filling bar reuses one texture.
    Rect drawn = aspect ? SpriteShape::Fit(sprite.local, *aspect) : sprite.local;
    float k = viewport_.scale();
    // hypot(m.a, m.b) is the length a local x unit gets, so turning does not change the size: 50
    // units scaled by 2 at a viewport scale of 1.5 ask for 150 pixels.
    float pw = std::fabs(drawn.w) * std::hypot(m.a, m.b) * k;
    float ph = std::fabs(drawn.h) * std::hypot(m.c, m.d) * k;
    if (pw < 0.01f || ph < 0.01f) return;

    SDL_Color colour = ToSdl(sprite.tint);
    SDL_Texture* texture = nullptr;
    if (!sprite.sprite.empty()) {
        auto got =
            sprites_.Get(sprite.sprite, static_cast<int>(std::lround(pw)), static_cast<int>(std::lround(ph)));
        if (got.texture == nullptr) return;
        if (got.standIn) wantsAnotherFrame_ = true;
        if (got.placeholder) colour = SDL_Color{255, 255, 255, colour.a};  // keep it loud whatever the tint
        texture = got.texture;
        // Set on every textured draw, because the same texture can be used with different tints:
        // blending is skipped only when picture and tint are both opaque.
        SDL_SetTextureBlendMode(texture,
                                got.opaque && colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }

    // Opaque solids need no blending (the software renderer fills them far faster).
    if (texture == nullptr)
        SDL_SetRenderDrawBlendMode(renderer_, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);

    bool upright = IsUpright(m);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(shape.vertices.size());
    for (const auto& v : shape.vertices) {
        Vec2 screen = viewport_.ToScreen(m.Apply(v.local));
        vertices.push_back(
            SDL_Vertex{upright ? Snapped(screen) : Point(screen), colour, SDL_FPoint{v.uv.x, v.uv.y}});
    }
    Submit(texture, vertices, shape.indices);
    // Lines and overlays count on blending being on after a sprite.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

TextLayout SdlCanvasRenderer::Layout(const TextDraw& text) {
    return TextLayout::Build(
        text, [this](char32_t c, float size) { return fonts_->Advance(c) * size; }, fonts_->ascent());
}

namespace {

template <typename T>
void Append(std::string& key, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

// Lays a text out on first use and returns the stored copy after that; BoundsOf and Draw share the
// entry. Use the reference within the current pass, since a later one may erase it.
const TextLayout& SdlCanvasRenderer::CachedLayout(const TextDraw& text) {
    // Colours, place and reveal do not move characters; the box, alignment and runs do.
    std::string key;
    Append(key, text.local);
    Append(key, text.halign);
    Append(key, text.valign);
    Append(key, text.lineSpacing);
    for (const TextRun& run : text.runs) {
        Append(key, run.size);
        // The length goes in ahead of the characters, so that where one run's text ends and the
        // next run begins is never in doubt.
        Append(key, run.text.size());
        key += run.text;
    }
    auto [it, added] = layouts_.try_emplace(std::move(key));
    if (added) it->second.layout = Layout(text);
    // Marks the layout as used for the sweep in Draw, which runs on every 64th pass: at pass 64 a
    // layout last used in 55 goes (55 + 8 < 64) and one used in 56 stays.
    it->second.usedIn = frame_;
    return it->second.layout;
}

// Places each visible glyph as a textured quad. Bitmaps are fetched at a whole pixel size, then
// set on whole pixels when the text is upright or turned with it when not.
void SdlCanvasRenderer::Draw(const TextDraw& text) {
    if (text.runs.empty() || text.visibleChars == 0) return;
    MaskScope mask(*this, text.clip);
    if (mask.empty()) return;
    const Affine& m = text.transform;
    float det = std::fabs(m.a * m.d - m.b * m.c);
    if (det < 1e-12f) return;
    const float k = viewport_.scale();
    // For a stretch of 2 by 0.5 the determinant is 1, so bitmaps are made at the unstretched size
    // and sx = 2, sy = 0.5 deform them.
    const float unitPx = k * std::sqrt(det);  // output pixels per local unit, on average over both axes

    const TextLayout& layout = CachedLayout(text);

    const bool upright = IsUpright(m);
    const float sx = upright ? m.a * k / unitPx : 1;  // stretch of a glyph pixel on screen
    const float sy = upright ? m.d * k / unitPx : 1;
    const bool unstretched = std::fabs(sx - 1) < 1e-3f && std::fabs(sy - 1) < 1e-3f;
    // Glyphs from the same texture in a row go in one call; a change of texture sends what came
    // before, so overlapping glyphs still blend in text order.
    SDL_Texture* batchTexture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    auto flush = [&] {
        Submit(batchTexture, vertices, indices);
        vertices.clear();
        indices.clear();
    };

    for (const auto& glyph : layout.glyphs) {
        // Glyphs come in text order, so the first hidden one ends the visible part.
        if (text.visibleChars >= 0 && glyph.index >= text.visibleChars) break;
        const TextRun& run = text.runs[static_cast<std::size_t>(glyph.run)];
        if (!(run.color.a > 0)) continue;
        // A glyph of size 24 at 1.5 pixels per unit is fetched at 36; one that rounds to 0 is left
        // out.
        int px = static_cast<int>(std::lround(glyph.size * unitPx));
        if (px < 1) continue;
        // The cache is handed flush and may run it during the call, so no index into the batch may
        // be kept across this line; `first` is read further down for that reason.
        GlyphCache::Glyph g = glyphs_.Get(glyph.code, px, flush);
        if (g.texture == nullptr) continue;
        if (g.texture != batchTexture) {
            flush();
            batchTexture = g.texture;
        }

        SDL_Color colour = ToSdl(run.color);
        std::array<Vec2, 4> corners;  // top-left, top-right, bottom-right, bottom-left on screen
        if (upright) {
            Vec2 pen = viewport_.ToScreen(m.Apply(glyph.pen));
            // The pen lands on a whole pixel, so unstretched bitmaps are copied pixel for pixel
            // without blur.
            pen = {std::round(pen.x), std::round(pen.y)};
            float x0 = pen.x + static_cast<float>(g.left) * sx;
            float y0 = pen.y - static_cast<float>(g.ascent) * sy;
            float gw = static_cast<float>(g.width) * sx, gh = static_cast<float>(g.height) * sy;
            // Scaled offsets can fall between pixels again, so a stretched glyph has its corner
            // rounded as well.
            if (!unstretched) {
                x0 = std::round(x0);
                y0 = std::round(y0);
            }
            corners = {Vec2{x0, y0}, Vec2{x0 + gw, y0}, Vec2{x0 + gw, y0 + gh}, Vec2{x0, y0 + gh}};
        } else {
            // Works in local units, where y grows upwards, and lets the matrix turn the corners:
            // 18 bitmap pixels at 1.5 per unit are 12 units.
            float left = glyph.pen.x + static_cast<float>(g.left) / unitPx;
            float right = left + static_cast<float>(g.width) / unitPx;
            float top = glyph.pen.y + static_cast<float>(g.ascent) / unitPx;
            float bottom = top - static_cast<float>(g.height) / unitPx;
            corners = {viewport_.ToScreen(m.Apply({left, top})), viewport_.ToScreen(m.Apply({right, top})),
                       viewport_.ToScreen(m.Apply({right, bottom})),
                       viewport_.ToScreen(m.Apply({left, bottom}))};
        }
        const SDL_FPoint uv[] = {g.uv0, {g.uv1.x, g.uv0.y}, g.uv1, {g.uv0.x, g.uv1.y}};
        const int first = static_cast<int>(vertices.size());
        for (std::size_t i = 0; i < 4; ++i)
            vertices.push_back(SDL_Vertex{Point(corners[i]), colour, uv[i]});
        for (int i : {0, 1, 2, 0, 2, 3})
            indices.push_back(first + i);
    }
    // Sends the last batch, which no change of texture follows.
    flush();
}

// Points go to screen pixels before the strip is built, so the width and the mitres are measured
// in pixels too. Fewer than two points have no segment to draw.
void SdlCanvasRenderer::Draw(const LineDraw& line) {
    if (!(line.color.a > 0) || line.points.size() < 2) return;
    std::vector<Vec2> screen;
    screen.reserve(line.points.size());
    for (Vec2 p : line.points)
        screen.push_back(viewport_.ToScreen(p));
    LineStrip strip = LineStrip::Build(screen, line.width * viewport_.scale(), line.loop);
    SDL_Color colour = ToSdl(line.color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(strip.vertices.size());
    for (Vec2 p : strip.vertices)
        vertices.push_back(SDL_Vertex{Point(p), colour, SDL_FPoint{0, 0}});
    Submit(nullptr, vertices, strip.indices);
}

void SdlCanvasRenderer::Draw(const OverlayDraw& overlay) {
    if (!(overlay.color.a > 0)) return;
    SDL_Color c = ToSdl(overlay.color);
    // Widened from the canvas to everything this pass may write, so the bars are covered but a
    // partial redraw stays inside its region.
    SDL_RenderSetClipRect(renderer_, &output_);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, nullptr);
    // Later commands expect the canvas clip. When it is empty only overlays are drawn, and they
    // set their own.
    if (clip_.w > 0 && clip_.h > 0) SDL_RenderSetClipRect(renderer_, &clip_);
}

}  // namespace eng
