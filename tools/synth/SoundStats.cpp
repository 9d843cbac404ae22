/*
 * Measures a clip's level and spectrum and formats the figures as one line of text. Measure goes
 * over the samples for whole-clip sums, again with a sliding window for the loudest moment, and a
 * third time in overlapping frames whose spectra are added up. An empty clip returns the defaults,
 * which also keeps the later divisions by the sample count away from zero.
 */
#include "tools/synth/SoundStats.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>

#include "tools/synth/Fft.h"

namespace synth {

namespace {

double ToDb(double level) {
    // The floor meets the formula at 1e-6, which is -120 dB, and avoids the logarithm of zero.
    return level > 1e-6 ? 20 * std::log10(level) : -120;
}

}  // namespace

SoundStats SoundStats::Measure(const std::vector<float>& samples, int sampleRate) {
    SoundStats stats;
    if (samples.empty()) return stats;
    const std::size_t n = samples.size();
    stats.seconds = static_cast<double>(n) / sampleRate;
    double sum = 0, squares = 0;
    for (const float s : samples) {
        stats.peak = std::max(stats.peak, static_cast<double>(std::fabs(s)));
        sum += s;
        squares += static_cast<double>(s) * s;
    }
    stats.dcOffset = sum / static_cast<double>(n);
    stats.rmsDb = ToDb(std::sqrt(squares / static_cast<double>(n)));
    stats.seam = std::fabs(samples.back() - samples.front());

    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(0.05 * sampleRate));
    double running = 0, loudest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        running += static_cast<double>(samples[i]) * samples[i];
        // Dropping the sample that leaves the window keeps this to one pass. At 44.1 kHz the
        // window is 2205 samples, so sample 2205 pushes out sample 0.
        if (i >= window) running -= static_cast<double>(samples[i - window]) * samples[i - window];
        loudest = std::max(loudest, running);
    }
    // A clip shorter than the window is averaged over its own length, or it would read too quiet.
    stats.loudestDb = ToDb(std::sqrt(std::max(loudest, 0.0) / static_cast<double>(std::min(window, n))));

    // Averaged power spectrum over Hann-windowed frames of 4096 samples.
    constexpr std::size_t kFrame = 4096;
    std::vector<double> power(kFrame / 2, 0.0);
    std::vector<std::complex<double>> frame(kFrame);
    // Frames overlap by half, so sound faded by the edge of one Hann window is near the middle of
    // the next. The last frames are filled up with zeros.
    for (std::size_t start = 0; start < n; start += kFrame / 2) {
        for (std::size_t i = 0; i < kFrame; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (kFrame - 1));
            frame[i] = start + i < n ? samples[start + i] * hann : 0.0;
        }
        Fft::Transform(frame);
        // Bin 0 is left out so that a constant offset does not pull the centroid down. The sums
        // stay unscaled, as they serve just for ratios and comparisons.
        for (std::size_t k = 1; k < kFrame / 2; ++k)
            power[k] += std::norm(frame[k]);
    }
    double weighted = 0, total = 0, best = 0;
    for (std::size_t k = 1; k < kFrame / 2; ++k) {
        const double hz = static_cast<double>(k) * sampleRate / kFrame;
        weighted += hz * power[k];
        total += power[k];
        // A tie keeps the lower frequency, and silence leaves dominantHz at 0. The answer is exact
        // to a bin, about 10.8 Hz at 44.1 kHz.
        if (power[k] > best) {
            best = power[k];
            stats.dominantHz = hz;
        }
    }
    stats.centroidHz = total > 0 ? weighted / total : 0;
    return stats;
}

std::string SoundStats::Describe() const {
    char line[200];
    std::snprintf(
        line, sizeof line,
        "%6.2f s  peak %5.3f  rms %6.1f dB  loudest %6.1f dB  centroid %6.0f Hz  dominant %6.0f Hz  "
        "seam %.3f",
        seconds, peak, rmsDb, loudestDb, centroidHz, dominantHz, seam);
    return line;
}

}  // namespace synth
