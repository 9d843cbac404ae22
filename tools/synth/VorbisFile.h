#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// Writes mono Ogg Vorbis through libvorbis, the format of the music in the sound packs: the
// game streams it instead of holding every loop decoded. The same samples always give the
// same bytes (a fixed stream serial and no time stamps), so an unchanged recipe leaves its
// file alone.
class VorbisFile {
public:
    // Variable bit rate quality, -0.1 to 1 (0.4 is about 64 kbit/s for 44.1 kHz stereo).
    static constexpr float kQuality = 0.4f;

    // The encoded file, or empty with the reason in error.
    static std::vector<std::uint8_t> Encode(const std::vector<float>& samples, int sampleRate,
                                            std::string& error);
};

}  // namespace synth
