#pragma once

#include <cstdint>
#include <vector>

namespace synth {

// Writes 16-bit PCM mono WAV, the format of every clip in the sound packs.
class WavFile {
public:
    static std::vector<std::uint8_t> Encode(const std::vector<float>& samples, int sampleRate);
};

}  // namespace synth
