#pragma once

#include <cstdint>
#include <vector>

namespace synth {

// A PNG of a sound for reviewing it without speakers: the waveform's envelope on top and a
// spectrogram (log frequency, 40 Hz to Nyquist; -90 to 0 dB) below.
class SoundPicture {
public:
    static std::vector<std::uint8_t> Png(const std::vector<float>& samples, int sampleRate);

    static constexpr int kWidth = 1000;
    static constexpr int kWaveHeight = 120;
    static constexpr int kSpectrumHeight = 300;
};

}  // namespace synth
