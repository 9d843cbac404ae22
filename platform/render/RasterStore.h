#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/log/Log.h"
#include "platform/render/SdlHandles.h"

namespace eng {

// Sprite rasters kept between runs in the user's cache folder, so a picture is rasterised from
// its SVG once rather than at every start (the sprite cache keeps each sprite's first size here). One file
// per sprite and size: a changed picture replaces its file, so the folder holds no more than the sizes in
// use, and it is trimmed to half its limit (oldest first) when a run finds it over the limit.
//
// A file names the picture it was made from (a hash of the SVG and of the rasteriser's
// version) and carries a checksum of its pixels: a stale, damaged or unreadable file is
// reported in a log line and the caller rasterises again, so a bad cache never shows a
// wrong picture. Files are written through a temporary name and renamed, so several
// processes may share the folder.
class RasterStore {
public:
    static constexpr std::uintmax_t kLimit = std::uintmax_t{256} << 20;

    RasterStore(std::filesystem::path folder, Log& log, std::uintmax_t limit = kLimit);

    // The stored ARGB8888 pixels of `name` rasterised from `svg` when asked for width × height,
    // or null when there are none that can be trusted.
    SurfacePtr Load(const std::string& name, std::span<const std::uint8_t> svg, int width, int height);
    // Keeps the ARGB8888 raster made for that request for the next run; a failure is logged
    // once and only costs time.
    void Save(const std::string& name, std::span<const std::uint8_t> svg, int width, int height,
              const SDL_Surface& pixels);

    std::filesystem::path FileFor(const std::string& name, int width, int height) const;

private:
    void Trim(std::uintmax_t limit);

    std::filesystem::path folder_;
    Log& log_;
    bool saveFailed_ = false;
};

}  // namespace eng
