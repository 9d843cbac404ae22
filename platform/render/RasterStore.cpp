/*
 * Keeps rasterised pictures as files of a 28-byte header followed by tightly packed pixel rows.
 * Save builds the whole file in memory and moves it to the path FileFor gives; Load reads that
 * same path and checks length, magic, picture hash, dimensions and checksum in turn before it
 * makes a surface. Old files are trimmed when the store is constructed. Load and Save must agree
 * on the header offsets, which both write as plain numbers.
 */
#include "platform/render/RasterStore.h"

#include <SDL_image.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr std::array<char, 8> kMagic{'S', 'M', 'R', 'A', 'S', 'T', '0', '1'};
constexpr std::size_t kHeader = 8 + 8 + 4 + 4 + 4;  // magic, picture hash, width, height, checksum

std::uint64_t Fnv(std::span<const std::uint8_t> bytes, std::uint64_t hash = 1469598103934665603ull) {
    for (std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The picture a raster was made from: its SVG and the rasteriser that drew it.
std::uint64_t PictureHash(std::span<const std::uint8_t> svg) {
    const SDL_version* image = IMG_Linked_Version();
    const std::array<std::uint8_t, 3> version{image->major, image->minor, image->patch};
    return Fnv(svg, Fnv(version));
}

// Least significant byte first whatever the machine's own order, matching Get: 258 in 4 bytes
// becomes 2, 1, 0, 0.
void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t Get(const std::uint8_t* p, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return value;
}

std::uint32_t Checksum(const std::uint8_t* data, std::size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        // zlib takes the length as uInt, which may be narrower than size_t, so long data goes in
        // pieces of up to 1 GiB.
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
        crc = crc32(crc, data, chunk);
        data += chunk;
        size -= chunk;
    }
    return static_cast<std::uint32_t>(crc);
}

}  // namespace

RasterStore::RasterStore(fs::path folder, Log& log, std::uintmax_t limit)
    : folder_(std::move(folder)), log_(log) {
    Trim(limit);
}

// The name goes in only as a hash, so slashes or other characters in it cannot affect the path.
// The size is the one asked for, not the one the rasteriser produced, because Load knows only the
// request.
fs::path RasterStore::FileFor(const std::string& name, int width, int height) const {
    const std::uint64_t key = Fnv(std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
    char file[64];
    std::snprintf(file, sizeof file, "%016llx-%dx%d.raster", static_cast<unsigned long long>(key), width,
                  height);
    return folder_ / file;
}

SurfacePtr RasterStore::Load(const std::string& name, std::span<const std::uint8_t> svg, int width,
                             int height) {
    const fs::path file = FileFor(name, width, height);
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;  // not made yet
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto refuse = [&](const char* why) {
        log_.Line("sprite raster cache: ", file.filename().string(), " for \"", name, "\" ", why,
                  "; rasterising again");
        return nullptr;
    };
    if (in.bad()) return refuse("cannot be read");
    // The length test comes first: Get reads the header without a bounds check of its own.
    if (bytes.size() < kHeader || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return refuse("is damaged (not a raster)");
    if (Get(bytes.data() + 8, 8) != PictureHash(svg)) return refuse("is stale (the picture changed)");
    const std::uint64_t w = Get(bytes.data() + 16, 4);
    const std::uint64_t h = Get(bytes.data() + 20, 4);
    // A raster is never much larger than what was asked for (the rasteriser keeps the aspect).
    const std::uint64_t bound = 4 * static_cast<std::uint64_t>(std::max({width, height, 1}));
    // For a request of 64 x 32 either side may be up to 256. The bounds are tested before the
    // product, so a corrupt header does not bring huge numbers into the size comparison.
    if (w == 0 || h == 0 || w > bound || h > bound || bytes.size() != kHeader + w * h * 4)
        return refuse("is damaged (wrong size)");
    const std::size_t pixels = static_cast<std::size_t>(w * h * 4);
    if (Get(bytes.data() + 24, 4) != Checksum(bytes.data() + kHeader, pixels))
        return refuse("is damaged (its checksum does not match)");
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32,
                                                      SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    const std::uint8_t* row = bytes.data() + kHeader;
    // The surface may pad its rows, so its pitch is used on one side and the packed row length on
    // the other.
    for (int y = 0; y < surface->h; ++y, row += rowBytes)
        std::memcpy(
            static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
            row, rowBytes);
    return surface;
}

void RasterStore::Save(const std::string& name, std::span<const std::uint8_t> svg, int width, int height,
                       const SDL_Surface& pixels) {
    // One failed write turns saving off for the rest of the run, which also keeps the log to a
    // single line.
    if (saveFailed_ || pixels.format->format != SDL_PIXELFORMAT_ARGB8888 || pixels.w <= 0 || pixels.h <= 0)
        return;
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.w) * 4;
    std::vector<std::uint8_t> out;
    out.reserve(kHeader + rowBytes * static_cast<std::size_t>(pixels.h));
    out.insert(out.end(), kMagic.begin(), kMagic.end());
    Put(out, PictureHash(svg), 8);
    Put(out, static_cast<std::uint64_t>(pixels.w), 4);
    Put(out, static_cast<std::uint64_t>(pixels.h), 4);
    Put(out, 0, 4);  // the checksum, filled below
    for (int y = 0; y < pixels.h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(pixels.pixels) + static_cast<std::ptrdiff_t>(y) * pixels.pitch;
        out.insert(out.end(), row, row + rowBytes);
    }
    const std::uint32_t crc = Checksum(out.data() + kHeader, out.size() - kHeader);
    // Offset 24 is 8 for the magic, 8 for the hash and 4 each for width and height; the byte order
    // is Put's.
    for (int i = 0; i < 4; ++i)
        out[24 + i] = static_cast<std::uint8_t>(crc >> (8 * i));

    const fs::path file = FileFor(name, width, height);
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // A name of this process's own, so processes sharing the folder never write one file together.
    fs::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    bool written = false;
    {
        std::ofstream stream(temp, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        // Flushed before the result is read, so that a full disk counts as a failure and the file
        // is not renamed into place.
        written = static_cast<bool>(stream.flush());
    }
    // The rename replaces an older raster in one step: a reader sees the old file or the new one,
    // not a half-written one.
    if (written) fs::rename(temp, file, ec);
    if (!written || ec) {
        fs::remove(temp, ec);
        saveFailed_ = true;
        log_.Line("sprite raster cache: cannot write in ", folder_.string(),
                  "; pictures are rasterised at every start");
    }
}

// Goes by last write, not last use, as Load does not touch the files. With a limit of 256 MiB and
// 300 MiB found, the oldest go until at most 128 MiB is left, so later runs have room before the
// next trim.
void RasterStore::Trim(std::uintmax_t limit) {
    std::error_code ec;
    struct File {
        fs::path path;
        fs::file_time_type time;
        std::uintmax_t size;
    };
    std::vector<File> files;
    std::uintmax_t total = 0;
    // The error-code overloads keep a missing folder from throwing; the loop then ends at once
    // with nothing to trim.
    for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::end(it); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::uintmax_t size = it->file_size(ec);
        if (ec) continue;
        files.push_back({it->path(), it->last_write_time(ec), size});
        total += size;
    }
    if (total <= limit) return;
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.time < b.time; });
    for (const File& f : files) {
        if (total <= limit / 2) break;
        // A file that could not be removed still counts towards the total.
        if (fs::remove(f.path, ec)) total -= f.size;
    }
}

}  // namespace eng
