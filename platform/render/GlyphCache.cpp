#include "platform/render/GlyphCache.h"

#include <algorithm>

namespace eng {

GlyphCache::GlyphCache(SDL_Renderer* renderer, FontFaces& fonts, std::size_t capacity)
    : renderer_(renderer), fonts_(fonts), capacity_(std::max<std::size_t>(capacity, 16)) {}

void GlyphCache::Clear() {
    index_.clear();
    entries_.clear();
}

GlyphCache::Glyph GlyphCache::Get(char32_t code, int px) {
    px = std::clamp(px, 1, FontFaces::kMaxPixelSize);
    std::uint64_t key = Key(code, px);
    if (auto it = index_.find(key); it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, it->second);
        return entries_.front().glyph;
    }
    Entry entry{key, nullptr, {}};
    entry.glyph = Render(code, px, entry.texture);
    entries_.push_front(std::move(entry));
    index_[key] = entries_.begin();
    if (entries_.size() > capacity_) {
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return entries_.front().glyph;
}

GlyphCache::Glyph GlyphCache::Render(char32_t code, int px, TexturePtr& texture) {
    Glyph glyph;
    TTF_Font* font = fonts_.AtPixelSize(px);
    if (font == nullptr) return glyph;
    glyph.ascent = TTF_FontAscent(font);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(code), &minx, &maxx, &miny, &maxy, &adv) != 0)
        return glyph;
    if (maxx <= minx || maxy <= miny) return glyph;  // no ink

    SurfacePtr surface(
        TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(code), SDL_Color{255, 255, 255, 255}));
    if (!surface) return glyph;
    texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) return glyph;
    ++rendered_;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    glyph.texture = texture.get();
    glyph.width = surface->w;
    glyph.height = surface->h;
    // SDL_ttf starts the surface at the pen unless the glyph reaches left of it.
    glyph.left = std::min(0, minx);
    return glyph;
}

}  // namespace eng
