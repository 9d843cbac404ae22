/*
 * Draws glyphs with SDL_ttf on first use and packs them into textures for later calls. Get looks
 * in the index; on a miss Render draws the glyph, Place finds room in rows on a shared texture,
 * and the pixels are uploaded. Entries refer to textures by position in pages_, and each shared
 * texture records its keys so that Empty can forget them together. Before placed glyphs are
 * dropped, beforeReuse has to run, because pending draws still rely on their pixels.
 */
#include "platform/render/GlyphCache.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

// Transparent pixels around each glyph, so filtering never reaches a neighbour.
constexpr int kBorder = 1;

int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

}  // namespace

GlyphCache::GlyphCache(SDL_Renderer* renderer, FontFaces& fonts, std::size_t capacity)
    : renderer_(renderer), fonts_(fonts), capacity_(std::max<std::size_t>(capacity, 16)) {}

void GlyphCache::Clear() {
    index_.clear();
    pages_.clear();
}

GlyphCache::Glyph GlyphCache::Get(char32_t code, int px, const std::function<void()>& beforeReuse) {
    // Clamping comes before the key is made, so sizes 1024 and 5000 share one entry and the size
    // fits the key's low 16 bits.
    px = std::clamp(px, 1, FontFaces::kMaxPixelSize);
    const std::uint64_t key = Key(code, px);
    if (auto it = index_.find(key); it != index_.end()) {
        if (it->second.page >= 0) pages_[static_cast<std::size_t>(it->second.page)].lastUse = ++uses_;
        return it->second.glyph;
    }
    // Only a miss gets here. A full index is dropped whole, textures included, so its size never
    // passes capacity_.
    if (index_.size() >= capacity_) {
        if (beforeReuse) beforeReuse();
        Clear();
    }
    Entry entry = Render(code, px, beforeReuse);
    // The entry is stored after Render, which may itself clear the cache. Glyphs without a texture
    // are stored too, so spaces are not measured on each call.
    index_[key] = entry;
    if (entry.page >= 0) pages_[static_cast<std::size_t>(entry.page)].keys.push_back(key);
    return entry.glyph;
}

// Forgetting the keys is essential, or Get would hand out places that now hold other glyphs. The
// texture keeps its old pixels, as each later upload overwrites its whole box, border included.
void GlyphCache::Empty(Page& page) {
    for (std::uint64_t key : page.keys)
        index_.erase(key);
    page.keys.clear();
    page.shelfX = page.shelfY = page.shelfHeight = 0;
}

int GlyphCache::NewPage(int size) {
    Page page;
    page.size = size;
    page.texture.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size));
    if (!page.texture) return -1;
    SDL_SetTextureBlendMode(page.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(page.texture.get(), SDL_ScaleModeLinear);
    // Textures leave pages_ only all at once, in Clear, so the index returned here stays right for
    // as long as entries use it.
    pages_.push_back(std::move(page));
    return static_cast<int>(pages_.size()) - 1;
}

int GlyphCache::Place(int w, int h, SDL_Point& at) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Page& p = pages_[i];
        if (p.size != kPageSize) continue;  // a big glyph's own texture
        if (p.shelfX + w > p.size) {        // next row
            // The new row starts below the tallest glyph of the old one. At shelfX 500, a box 20
            // wide would reach 520, past 512, so it moves down and the last 12 columns stay
            // unused.
            p.shelfY += p.shelfHeight;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
        if (p.shelfX + w <= p.size && p.shelfY + h <= p.size) {
            at = {p.shelfX, p.shelfY};
            p.shelfX += w;
            p.shelfHeight = std::max(p.shelfHeight, h);
            return static_cast<int>(i);
        }
    }
    return -1;
}

GlyphCache::Entry GlyphCache::Render(char32_t code, int px, const std::function<void()>& beforeReuse) {
    Entry entry;
    Glyph& glyph = entry.glyph;
    TTF_Font* font = fonts_.AtPixelSize(px);
    if (font == nullptr) return entry;
    glyph.ascent = TTF_FontAscent(font);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(code), &minx, &maxx, &miny, &maxy, &adv) != 0)
        return entry;
    if (maxx <= minx || maxy <= miny) return entry;  // no ink

    SurfacePtr rendered(
        TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(code), SDL_Color{255, 255, 255, 255}));
    if (!rendered) return entry;
    SurfacePtr surface(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) return entry;
    const int w = surface->w + 2 * kBorder, h = surface->h + 2 * kBorder;

    SDL_Point at{};
    int page = -1;
    if (w > kPageSize || h > kPageSize) {
        // Its own texture; too many of those and everything starts again.
        if (std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.size != kPageSize; }) >=
            static_cast<std::ptrdiff_t>(kMostPages)) {
            if (beforeReuse) beforeReuse();
            Clear();
        }
        // A box of 600 x 300 gets a 1024 texture. The side is always above kPageSize here, which
        // is why `size != kPageSize` is enough to recognise a big glyph's texture.
        page = NewPage(PowerOfTwoAtLeast(std::max(w, h)));
    } else {
        page = Place(w, h, at);
        if (page < 0 && pages_.size() < kMostPages) {
            if (NewPage(kPageSize) >= 0) page = Place(w, h, at);
        }
        if (page < 0) {
            // Every texture is full: empty the one used longest ago.
            auto oldest = std::min_element(pages_.begin(), pages_.end(), [](const Page& a, const Page& b) {
                return (a.size == kPageSize ? a.lastUse : UINT64_MAX) <
                       (b.size == kPageSize ? b.lastUse : UINT64_MAX);
            });
            if (oldest == pages_.end() || oldest->size != kPageSize) return entry;
            // Pending draws must go out first, since the upload below replaces pixels they sample.
            // Once emptied, the page has room for any box that reaches this branch.
            if (beforeReuse) beforeReuse();
            Empty(*oldest);
            page = Place(w, h, at);
        }
    }
    if (page < 0) return entry;
    Page& p = pages_[static_cast<std::size_t>(page)];

    // The glyph inside its transparent border, written in one upload.
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are copied one at a time because the surface's pitch can be larger than its width
        // times 4.
        std::memcpy(
            &pixels[static_cast<std::size_t>(y + kBorder) * static_cast<std::size_t>(w) + kBorder],
            static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
            static_cast<std::size_t>(surface->w) * 4);
    }
    const SDL_Rect box{at.x, at.y, w, h};
    if (SDL_UpdateTexture(p.texture.get(), &box, pixels.data(), w * 4) != 0) return entry;
    ++rendered_;
    p.lastUse = ++uses_;
    const float size = static_cast<float>(p.size);
    glyph.texture = p.texture.get();
    glyph.width = surface->w;
    glyph.height = surface->h;
    // The coordinates leave the border out: a glyph 20 wide in a box at x = 100 spans 101 / 512 to
    // 121 / 512.
    glyph.uv0 = {static_cast<float>(at.x + kBorder) / size, static_cast<float>(at.y + kBorder) / size};
    glyph.uv1 = {static_cast<float>(at.x + kBorder + surface->w) / size,
                 static_cast<float>(at.y + kBorder + surface->h) / size};
    // SDL_ttf starts the surface at the pen unless the glyph reaches left of it.
    glyph.left = std::min(0, minx);
    entry.page = page;
    return entry;
}

}  // namespace eng
