/*
 * Walks an Ogg file page by page without decoding audio, and takes the channels, sample rate and
 * length from its headers. Read drives the walk: Looks tests each page's tag, PageCrc its
 * checksum, the first page must identify a Vorbis stream, and later pages must carry the same
 * serial number. It returns a reason for refusal, or nothing on success. Since info is filled
 * along the way, it may be half set after a refusal and counts only on success.
 */
#include "engine/audio/OggVorbisInfo.h"

#include <array>
#include <string_view>
#include <vector>

namespace eng {

namespace {

constexpr std::size_t kPageHeader = 27;
constexpr std::uint8_t kFirstPage = 0x02;
constexpr std::uint8_t kLastPage = 0x04;
constexpr std::size_t kIdentificationSize = 30;

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t U64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(U32(p)) | static_cast<std::uint64_t>(U32(p + 4)) << 32;
}

// Ogg's CRC shifts the top bit out first, unlike zlib's crc32, so it needs a table of its own. The
// table is built on first use.
const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

}  // namespace

bool OggVorbisInfo::Looks(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) == "OggS";
}

// Expects one whole page, header and segment table included; the register starts at 0 and is not
// inverted at the end.
std::uint32_t OggVorbisInfo::PageCrc(std::span<const std::uint8_t> page) {
    const auto& table = CrcTable();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        // The checksum field itself (bytes 22 to 25) counts as zero.
        const std::uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

std::optional<std::string> OggVorbisInfo::Read(std::span<const std::uint8_t> bytes, OggVorbisInfo& info) {
    std::size_t at = 0;
    std::size_t pages = 0;
    std::uint32_t serial = 0;
    std::uint64_t lastGranule = 0;
    bool ended = false;
    while (at < bytes.size()) {
        if (ended) return "data after the end-of-stream page";
        const std::span<const std::uint8_t> rest = bytes.subspan(at);
        if (rest.size() < kPageHeader || !Looks(rest))
            return "page " + std::to_string(pages) + " is not an Ogg page";
        const std::uint8_t* page = rest.data();
        if (page[4] != 0) return "page " + std::to_string(pages) + " has an unknown version";
        const std::uint8_t flags = page[5];
        const std::size_t segments = page[26];
        // The segment table must be in range before its entries are summed. Entries 255, 255 and
        // 10 give a body of 520 and a page of 27 + 3 + 520 = 550 bytes.
        if (rest.size() < kPageHeader + segments) return "page " + std::to_string(pages) + " is cut short";
        std::size_t body = 0;
        for (std::size_t s = 0; s < segments; ++s)
            body += page[kPageHeader + s];
        const std::size_t size = kPageHeader + segments + body;
        if (rest.size() < size) return "page " + std::to_string(pages) + " is cut short";
        if (PageCrc(rest.first(size)) != U32(page + 22)) {
            return "page " + std::to_string(pages) + " fails its checksum";
        }
        if (pages == 0) {
            if (!(flags & kFirstPage)) return "the first page does not start a stream";
            serial = U32(page + 14);
            const std::uint8_t* packet = page + kPageHeader + segments;
            // The packet starts right after the segment table. Requiring 30 body bytes keeps the
            // reads up to packet[15] in range.
            if (body < kIdentificationSize || packet[0] != 1 ||
                std::string_view(reinterpret_cast<const char*>(packet + 1), 6) != "vorbis") {
                return std::string("the stream is not Vorbis");
            }
            if (U32(packet + 7) != 0) return std::string("unknown Vorbis version");
            info.channels = packet[11];
            const std::uint32_t rate = U32(packet + 12);
            if (info.channels < 1 || info.channels > 8) return std::to_string(info.channels) + " channels";
            if (rate < 1000 || rate > 384000) return "sample rate " + std::to_string(rate) + " Hz";
            info.sampleRate = static_cast<int>(rate);
        } else {
            if (flags & kFirstPage) return std::string("more than one stream");
            if (U32(page + 14) != serial) return std::string("pages of more than one stream");
        }
        const std::uint64_t granule = U64(page + 6);
        // A granule position of all ones means that no packet ends on this page, so the last real
        // position is kept.
        if (granule != ~std::uint64_t{0}) lastGranule = granule;
        // Tested at the top of the next round, so the last page is still checked in full and
        // anything after it is refused.
        ended = (flags & kLastPage) != 0;
        at += size;
        ++pages;
    }
    if (pages == 0) return std::string("no Ogg pages");
    if (!ended) return std::string("the stream is cut short (no end-of-stream page)");
    // At 48000 Hz, 2^40 frames would last about 265 days. The limit also catches positions with
    // the top bit set, which would be negative as signed numbers.
    if (lastGranule > (std::uint64_t{1} << 40)) return std::string("the length cannot be right");
    info.frames = static_cast<std::size_t>(lastGranule);
    return std::nullopt;
}

}  // namespace eng
