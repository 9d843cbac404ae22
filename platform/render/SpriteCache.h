#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/Math.h"
#include "platform/render/RasterStore.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/SpriteSource.h"

namespace eng {

// Sprite textures rasterised from SVG at the pixel size they are drawn at, keyed by
// (name, width, height). Least recently used textures go once the total passes the budget
// (never one used in the current frame). A name with no source, or one that will not
// rasterise, draws a checker placeholder and is logged once.
class SpriteCache {
public:
    struct Options {
        std::size_t budgetBytes = std::size_t{160} << 20;
        // New sizes of an already-loaded sprite rasterised per frame (a scale tween would
        // otherwise rasterise every frame); beyond it the nearest loaded size stands in.
        int resizesPerFrame = 2;
        int maxTextureSize = 4096;
        // Where rasters are kept between runs (see RasterStore); empty: nowhere.
        std::filesystem::path rasterFolder;
    };

    struct Texture {
        SDL_Texture* texture = nullptr;
        bool placeholder = false;
        bool standIn = false;  // another size of the sprite, drawn scaled until the right one is made
        bool opaque = false;   // every pixel fully opaque: may be copied without blending
    };

    SpriteCache(SDL_Renderer* renderer, SpriteSource& source, Log& log, Options options);

    // Width / height of the sprite's picture; nothing for missing sprites or unknown sizes.
    std::optional<float> Aspect(const std::string& name);

    Texture Get(const std::string& name, int width, int height);

    void BeginFrame();
    void Clear();

    std::size_t bytes() const { return bytes_; }
    std::size_t textureCount() const;
    std::size_t rasterised() const { return rasterised_; }

private:
    struct Sized {
        int width, height;
        TexturePtr texture;
        std::size_t bytes;
        std::uint64_t lastUse;
        bool opaque;
    };
    struct Entry {
        bool looked = false;
        bool missing = false;
        std::vector<std::uint8_t> svg;  // kept while any size is loaded
        std::optional<Vec2> natural;
        std::vector<Sized> sizes;
    };

    Entry& Lookup(const std::string& name);
    void MarkBroken(const std::string& name, Entry& entry, const std::string& why);
    TexturePtr Rasterise(const std::string& name, Entry& entry, int width, int height, bool& opaque,
                         std::string& error);
    TexturePtr Placeholder(int width, int height);
    void Evict();

    SDL_Renderer* renderer_;
    SpriteSource& source_;
    Log& log_;
    Options options_;
    std::optional<RasterStore> store_;
    std::unordered_map<std::string, Entry> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    int resizesThisFrame_ = 0;
    std::size_t rasterised_ = 0;
};

}  // namespace eng
