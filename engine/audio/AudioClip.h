#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"

namespace eng {

// One sound of a sound pack: its name, the WAV file's bytes (decoded by the audio device)
// and what the WAV header says about them.
class AudioClip {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Accepts RIFF/WAVE with integer PCM (8, 16, 24, 32 bit) or 32-bit float, 1 to 8
    // channels, whole frames; anything else is refused with a reason naming the clip.
    static AssetResult<AudioClip> FromWav(std::string name, Bytes bytes);

    const std::string& name() const { return name_; }
    const Bytes& bytes() const { return bytes_; }

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int bitsPerSample() const { return bitsPerSample_; }
    bool isFloat() const { return isFloat_; }
    std::size_t frames() const { return frames_; }
    std::size_t dataOffset() const { return dataOffset_; }
    double duration() const { return static_cast<double>(frames_) / sampleRate_; }

private:
    AudioClip() = default;

    std::string name_;
    Bytes bytes_;
    int channels_ = 0;
    int sampleRate_ = 1;
    int bitsPerSample_ = 0;
    bool isFloat_ = false;
    std::size_t frames_ = 0;
    std::size_t dataOffset_ = 0;
};

}  // namespace eng
