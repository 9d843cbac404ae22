#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/render/FontFaces.h"
#include "platform/render/SdlHandles.h"

namespace eng {

// White glyphs per (code point, pixel size), packed into a few shared textures so a whole text
// draws in one call per texture; tinted at draw time through vertex colours. When every texture is
// full, the one used longest ago is emptied for new glyphs.
class GlyphCache {
public:
    struct Glyph {
        SDL_Texture* texture = nullptr;  // null for glyphs without ink (spaces)
        int width = 0, height = 0;       // pixels
        int left = 0;                    // the glyph's left edge relative to the pen, pixels
        int ascent = 0;                  // baseline below the glyph's top, pixels
        SDL_FPoint uv0{}, uv1{};         // where it is in the texture
    };

    // `capacity`: glyphs kept, ink or not; a texture holds many.
    GlyphCache(SDL_Renderer* renderer, FontFaces& fonts, std::size_t capacity);

    // A glyph stays where Get put it until a later Get calls `beforeReuse` (draw what uses the
    // glyphs got so far) and empties a texture.
    Glyph Get(char32_t code, int px, const std::function<void()>& beforeReuse = {});
    void Clear();

    std::size_t size() const { return index_.size(); }
    std::size_t rendered() const { return rendered_; }
    std::size_t textures() const { return pages_.size(); }

    static constexpr int kPageSize = 512;  // a power of two: texture coordinates stay exact
    static constexpr std::size_t kMostPages = 8;

private:
    struct Page {
        TexturePtr texture;
        int size = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;  // the row being filled
        std::uint64_t lastUse = 0;
        std::vector<std::uint64_t> keys;
    };
    struct Entry {
        Glyph glyph;
        int page = -1;
    };
    static std::uint64_t Key(char32_t code, int px) {
        return (static_cast<std::uint64_t>(code) << 16) | static_cast<std::uint64_t>(px & 0xFFFF);
    }
    Entry Render(char32_t code, int px, const std::function<void()>& beforeReuse);
    // A free place of w x h pixels: the page and its top-left corner; -1 when none is left.
    int Place(int w, int h, SDL_Point& at);
    int NewPage(int size);
    void Empty(Page& page);

    SDL_Renderer* renderer_;
    FontFaces& fonts_;
    std::size_t capacity_;
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, Entry> index_;
    std::uint64_t uses_ = 0;
    std::size_t rendered_ = 0;
};

}  // namespace eng
