/*
 * Encodes a surface as PNG entirely in memory and touches the disk only at the end. Pixels are
 * reordered to RGBA and filtered row by row into one buffer, that buffer is compressed in a single
 * zlib call, and the signature and three chunks are assembled around the result. A refused format
 * or a failed compression returns before the file is opened, so an existing file stays as it was.
 */
#include "platform/render/PngWriter.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace eng {

namespace {

void PutBe32(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v >> 24));
    out.push_back(static_cast<unsigned char>(v >> 16));
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

// Appends one chunk: big-endian length, four-letter type, data, CRC. The length counts the data
// alone while the CRC covers type and data, hence `start` is taken after the length. `type` has a
// fifth char for the literal's terminator, which is not written.
void PutChunk(std::vector<unsigned char>& out, const char (&type)[5], const unsigned char* data,
              std::size_t size) {
    PutBe32(out, static_cast<std::uint32_t>(size));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBe32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::optional<std::string> PngWriter::Write(const SDL_Surface& surface, const std::filesystem::path& file,
                                            int level) {
    if (!surface.format || surface.format->format != SDL_PIXELFORMAT_ARGB8888)
        return "cannot write " + file.string() + ": the picture is not ARGB8888";
    const int w = surface.w, h = surface.h;
    // One extra byte holds the row's filter type: a picture 2 pixels wide takes 9 bytes a row.
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4 + 1;

    // Rows of RGBA, each led by its filter byte (1 = Sub: each byte minus the one a pixel to the left).
    std::vector<unsigned char> raw(rowBytes * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* src = static_cast<const unsigned char*>(surface.pixels) +
                          static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.pitch);
        unsigned char* row = raw.data() + rowBytes * static_cast<std::size_t>(y);
        row[0] = 1;
        // Starts at zero for each row, since Sub treats the pixel left of the first one as zero.
        std::array<unsigned char, 4> prev{};
        for (int x = 0; x < w; ++x) {
            std::uint32_t p;
            std::memcpy(&p, src + static_cast<std::size_t>(x) * 4, 4);
            std::array<unsigned char, 4> rgba = {
                static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)};
            // Differences wrap modulo 256, as the decoder's sums do: 3 after 5 is stored as 254.
            for (int c = 0; c < 4; ++c)
                row[1 + static_cast<std::size_t>(x) * 4 + static_cast<std::size_t>(c)] =
                    static_cast<unsigned char>(rgba[c] - prev[c]);
            prev = rgba;
        }
    }

    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), level) != Z_OK)
        return "cannot write " + file.string() + ": compression failed";

    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    PutBe32(header, static_cast<std::uint32_t>(w));
    PutBe32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header.data(), header.size());
    // compress2 has cut packedSize from the upper bound to the real length, so packed.size() would
    // be too long here.
    PutChunk(out, "IDAT", packed.data(), packedSize);
    PutChunk(out, "IEND", nullptr, 0);

    {
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        if (stream)
            stream.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        // Closing flushes, so a write error that shows up only then still reaches the test below.
        if (stream) stream.close();
        if (stream) return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return "cannot write " + file.string();
}

}  // namespace eng
