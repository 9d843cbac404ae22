#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "platform/render/FontFaces.h"
#include "platform/render/SdlHandles.h"

namespace eng {

// White glyph textures per (code point, pixel size), tinted at draw time through vertex colours.
// Least recently used glyphs go once the cache holds `capacity` of them.
class GlyphCache {
public:
    struct Glyph {
        SDL_Texture* texture = nullptr;  // null for glyphs without ink (spaces)
        int width = 0, height = 0;       // texture pixels
        int left = 0;                    // texture's left edge relative to the pen, pixels
        int ascent = 0;                  // baseline below the texture's top, pixels
    };

    GlyphCache(SDL_Renderer* renderer, FontFaces& fonts, std::size_t capacity);

    // Draw with the texture before the next Get: a full cache may let it go.
    Glyph Get(char32_t code, int px);
    void Clear();

    std::size_t size() const { return entries_.size(); }
    std::size_t rendered() const { return rendered_; }

private:
    struct Entry {
        std::uint64_t key;
        TexturePtr texture;
        Glyph glyph;
    };
    static std::uint64_t Key(char32_t code, int px) {
        return (static_cast<std::uint64_t>(code) << 16) | static_cast<std::uint64_t>(px & 0xFFFF);
    }
    Glyph Render(char32_t code, int px, TexturePtr& texture);

    SDL_Renderer* renderer_;
    FontFaces& fonts_;
    std::size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::uint64_t, std::list<Entry>::iterator> index_;
    std::size_t rendered_ = 0;
};

}  // namespace eng
