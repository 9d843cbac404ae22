#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace eng {

// What an Ogg Vorbis file says about itself, read from its pages without decoding any audio:
// the identification header gives channels and rate, the last page's granule position the
// length. The music of the sound packs is written this way.
class OggVorbisInfo {
public:
    int channels = 0;
    int sampleRate = 0;
    std::size_t frames = 0;

    // Checks every page (capture pattern, version, size, checksum) of a single logical stream
    // that starts with a Vorbis identification header and ends with an end-of-stream page.
    // Fills info, or says why the bytes are refused.
    static std::optional<std::string> Read(std::span<const std::uint8_t> bytes, OggVorbisInfo& info);

    // Whether the bytes start like an Ogg file.
    static bool Looks(std::span<const std::uint8_t> bytes);

    // The page checksum of the Ogg format (polynomial 0x04c11db7, no reflection, zero start).
    static std::uint32_t PageCrc(std::span<const std::uint8_t> page);
};

}  // namespace eng
