/*
 * Turns sprite names into textures of a wanted pixel size, rasterising SVG on a miss and reusing
 * the result afterwards. Get drives it: Lookup loads the source, a matching size returns at once,
 * a near size stands in when the frame's quota is spent, and otherwise Rasterise or Placeholder
 * makes a texture that is stored before Evict trims the total. BeginFrame has to run before a
 * frame's first Get, since it resets the quota and moves the frame number that shields textures
 * from eviction. Returned texture pointers are borrowed from the cache.
 */
#include "platform/render/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/render/SvgSize.h"

namespace eng {

namespace {

// Room views cover their whole picture; copying those without blending is much cheaper in software.
bool IsOpaque(const SDL_Surface& surface) {
    // Pixels are read as 32-bit values below, so other depths answer false, which costs a blend
    // but never changes the picture.
    if (surface.format->BytesPerPixel != 4 || surface.format->Amask == 0) return false;
    const Uint32 mask = surface.format->Amask;
    for (int y = 0; y < surface.h; ++y) {
        // The pitch is in bytes and can exceed width * 4, so the row step is taken on a byte
        // pointer.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & mask) != mask) return false;
        }
    }
    return true;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, SpriteSource& source, Log& log, Options options)
    : renderer_(renderer), source_(source), log_(log), options_(options) {
    // The lower bound of 1 keeps the later std::clamp calls valid, as their low limit must not
    // exceed the high one.
    options_.maxTextureSize = std::max(1, options_.maxTextureSize);
    options_.resizesPerFrame = std::max(0, options_.resizesPerFrame);
    if (!options_.rasterFolder.empty()) store_.emplace(options_.rasterFolder, log_);
}

std::size_t SpriteCache::textureCount() const {
    std::size_t count = 0;
    for (const auto& [name, entry] : entries_)
        count += entry.sizes.size();
    return count;
}

void SpriteCache::BeginFrame() {
    // Textures last used under the old number become candidates for eviction from here on.
    ++frame_;
    resizesThisFrame_ = 0;
}

void SpriteCache::Clear() {
    // Forgets failed names too, so a missing sprite is read and logged again on its next use.
    entries_.clear();
    bytes_ = 0;
}

SpriteCache::Entry& SpriteCache::Lookup(const std::string& name) {
    Entry& entry = entries_[name];
    // Set even when the read fails, so a missing name costs one read and one log line, not one per
    // frame.
    if (entry.looked) return entry;
    entry.looked = true;
    auto bytes = source_.ReadSprite(name);
    if (!bytes) {
        entry.missing = true;
        log_.Line("sprite not found: \"", name, "\" (drawn as a placeholder)");
        return entry;
    }
    entry.svg = std::move(*bytes);
    // The natural size outlives the SVG bytes, so Aspect still works after Evict has dropped them.
    entry.natural =
        SvgSize::Read(std::string_view(reinterpret_cast<const char*>(entry.svg.data()), entry.svg.size()));
    return entry;
}

std::optional<float> SpriteCache::Aspect(const std::string& name) {
    Entry& entry = Lookup(name);
    if (entry.missing || !entry.natural) return std::nullopt;
    return entry.natural->x / entry.natural->y;
}

void SpriteCache::MarkBroken(const std::string& name, Entry& entry, const std::string& why) {
    // Keeps the log to one line per sprite; the mark stays until Clear.
    if (entry.missing) return;
    entry.missing = true;
    entry.svg.clear();
    entry.svg.shrink_to_fit();
    // Take the sizes off the total before they are destroyed, or the budget would count textures
    // that no longer exist.
    for (const auto& sized : entry.sizes)
        bytes_ -= sized.bytes;
    entry.sizes.clear();
    log_.Line("sprite cannot be drawn: \"", name, "\": ", why, " (drawn as a placeholder)");
}

SpriteCache::Texture SpriteCache::Get(const std::string& name, int width, int height) {
    width = std::clamp(width, 1, options_.maxTextureSize);
    height = std::clamp(height, 1, options_.maxTextureSize);
    Entry& entry = Lookup(name);

    // Placeholders are stored under their size as well, so they are found here like real rasters.
    for (auto& sized : entry.sizes) {
        if (sized.width == width && sized.height == height) {
            sized.lastUse = frame_;
            return {sized.texture.get(), entry.missing, false, sized.opaque};
        }
    }
    // A sprite with no size loaded skips the quota, as it has nothing to stand in for it. With a
    // quota of 2, the third new size in a frame ends up here.
    if (!entry.missing && !entry.sizes.empty() && resizesThisFrame_ >= options_.resizesPerFrame) {
        // Logarithms compare ratios, not pixels: for a wanted 100 x 100, a loaded 80 x 80 scores
        // 0.45 and 150 x 150 scores 0.81, so the smaller one wins.
        auto distance = [&](const Sized& s) {
            return std::fabs(std::log(static_cast<float>(s.width) / static_cast<float>(width))) +
                   std::fabs(std::log(static_cast<float>(s.height) / static_cast<float>(height)));
        };
        auto nearest =
            std::min_element(entry.sizes.begin(), entry.sizes.end(),
                             [&](const Sized& a, const Sized& b) { return distance(a) < distance(b); });
        nearest->lastUse = frame_;
        return {nearest->texture.get(), false, true, nearest->opaque};
    }

    TexturePtr texture;
    bool opaque = false;
    if (!entry.missing) {
        std::string error;
        texture = Rasterise(name, entry, width, height, opaque, error);
        // This sets `missing`, so the same call goes on to make the placeholder.
        if (!texture) MarkBroken(name, entry, error);
    }
    if (entry.missing) texture = Placeholder(width, height);
    // Nothing is stored when even the placeholder fails, so the next Get tries again.
    if (!texture) return {};
    // Has to come before the push_back below, which would make a first size look like a resize.
    if (!entry.missing && !entry.sizes.empty()) ++resizesThisFrame_;

    // The texture can differ from the box it is filed under, so its real size is what counts
    // against the budget: 400 x 200 filed as 200 x 200 costs 320000 bytes.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture.get(), nullptr, nullptr, &tw, &th);
    std::size_t bytes = static_cast<std::size_t>(tw) * static_cast<std::size_t>(th) * 4;
    SDL_Texture* raw = texture.get();
    entry.sizes.push_back({width, height, std::move(texture), bytes, frame_, opaque});
    bytes_ += bytes;
    bool placeholder = entry.missing;
    Evict();  // never drops what this frame uses, so `raw` stays valid
    return {raw, placeholder, false, opaque};
}

TexturePtr SpriteCache::Rasterise(const std::string& name, Entry& entry, int width, int height, bool& opaque,
                                  std::string& error) {
    if (entry.svg.empty()) {
        // Dropped when its last size went; read it again.
        auto bytes = source_.ReadSprite(name);
        if (!bytes) {
            error = "no longer readable";
            return nullptr;
        }
        entry.svg = std::move(*bytes);
    }
    // SDL_image leaks its parse result on documents without a size, so only real SVG goes in.
    if (!SvgSize::HasRoot(
            std::string_view(reinterpret_cast<const char*>(entry.svg.data()), entry.svg.size()))) {
        error = "not an SVG document";
        return nullptr;
    }
    double requestW = width, requestH = height;
    if (entry.natural && entry.natural->x > 0 && entry.natural->y > 0) {
        // The rasteriser keeps the aspect and takes the smaller scale; ask for the larger one so
        // a stretched sprite is never blurred along its longer side.
        const double natW = entry.natural->x, natH = entry.natural->y;
        // A 100 x 50 picture in a 200 x 200 box has factors 2 and 4; taking 4 asks for 400 x 200.
        const double scale = std::max(width / natW, height / natH);
        requestW = natW * scale;
        requestH = natH * scale;
    }
    // That scaling can make one side far larger than the box (a thin strip drawn in a tall box):
    // bound the pixels again, keeping the aspect.
    const double limit = options_.maxTextureSize;
    // With a limit of 4096, a 1000 x 10 strip in a 100 x 1000 box asks for 100000 x 1000 and
    // shrinks to 4096 x 41.
    const double shrink = std::min({1.0, limit / requestW, limit / requestH});
    const int rasterW = static_cast<int>(std::clamp(std::round(requestW * shrink), 1.0, limit));
    const int rasterH = static_cast<int>(std::clamp(std::round(requestH * shrink), 1.0, limit));
    // Only a sprite's first size goes through the store: what the first frame needs. Sizes a
    // tween passes through would only fill the folder.
    const bool kept = store_ && entry.sizes.empty();
    // A null result counts as a miss and falls through to rasterising.
    SurfacePtr surface = kept ? store_->Load(name, entry.svg, rasterW, rasterH) : nullptr;
    if (!surface) {
        // Reads the SVG bytes in place, so the vector must stay unchanged until the picture is
        // made.
        RWopsPtr rw(SDL_RWFromConstMem(entry.svg.data(), static_cast<int>(entry.svg.size())));
        if (!rw) {
            error = SDL_GetError();
            return nullptr;
        }
        surface.reset(IMG_LoadSizedSVG_RW(rw.get(), rasterW, rasterH));
        if (!surface || surface->w <= 0 || surface->h <= 0) {
            error = surface ? "empty picture" : IMG_GetError();
            return nullptr;
        }
        // The format the software canvas and most GPUs use natively, so copies need no conversion.
        SurfacePtr argb(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        // If the conversion fails, the picture is used in the format it came in.
        if (argb) surface = std::move(argb);
        ++rasterised_;
        if (kept) store_->Save(name, entry.svg, rasterW, rasterH, *surface);
    }
    // Checked on the surface, while its pixels can still be read directly; rasters from the store
    // are scanned too.
    opaque = IsOpaque(*surface);
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

TexturePtr SpriteCache::Placeholder(int width, int height) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    // Squares are an eighth of the shorter side but at least 4 pixels: 160 x 80 gives squares of
    // 10 and a border of 2, 16 x 16 gives 4 and 1.
    const int cell = std::max(4, std::min(width, height) / 8);
    const int border = std::max(1, std::min(width, height) / 40);
    const Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
    const Uint32 white = SDL_MapRGBA(surface->format, 255, 255, 255, 255);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            bool edge = x < border || y < border || x >= width - border || y >= height - border;
            // Neighbouring squares differ by one in this sum, so its parity alternates the
            // colours.
            row[x] = edge ? white : ((x / cell + y / cell) % 2 == 0 ? magenta : black);
        }
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    }
    return texture;
}

void SpriteCache::Evict() {
    // Each pass scans every texture and removes one, until the total fits or only this frame's
    // textures remain; the total may then stay above the budget.
    while (bytes_ > options_.budgetBytes) {
        Entry* oldestEntry = nullptr;
        std::size_t oldestIndex = 0;
        std::uint64_t oldestUse = std::numeric_limits<std::uint64_t>::max();
        for (auto& [name, entry] : entries_) {
            for (std::size_t i = 0; i < entry.sizes.size(); ++i) {
                if (entry.sizes[i].lastUse < frame_ && entry.sizes[i].lastUse < oldestUse) {
                    oldestUse = entry.sizes[i].lastUse;
                    oldestEntry = &entry;
                    oldestIndex = i;
                }
            }
        }
        if (oldestEntry == nullptr) return;  // everything left is on screen now
        bytes_ -= oldestEntry->sizes[oldestIndex].bytes;
        oldestEntry->sizes.erase(oldestEntry->sizes.begin() + static_cast<std::ptrdiff_t>(oldestIndex));
        // Without a loaded size the SVG is dead weight; Rasterise reads it again when the sprite
        // returns.
        if (oldestEntry->sizes.empty() && !oldestEntry->missing) {
            oldestEntry->svg.clear();
            oldestEntry->svg.shrink_to_fit();
        }
    }
}

}  // namespace eng
