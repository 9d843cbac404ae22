#pragma once

#include <string>
#include <vector>

namespace synth {

// Numbers that stand in for listening: loudness, length, and where the energy sits.
struct SoundStats {
    double seconds = 0;
    double peak = 0;          // 0 .. 1
    double rmsDb = -120;      // whole clip, dBFS
    double loudestDb = -120;  // loudest 50 ms window, dBFS
    double centroidHz = 0;    // spectral centroid (brightness)
    double dominantHz = 0;    // strongest spectral peak
    double seam = 0;          // |last - first| sample: a loop's click risk
    double dcOffset = 0;

    static SoundStats Measure(const std::vector<float>& samples, int sampleRate);
    std::string Describe() const;
};

}  // namespace synth
