/*
 * Adds a room's echo to mono samples in place. Four feedback delays run side by side, their sum
 * passes through two all-passes in turn, and the result is mixed over the dry sound. The delay
 * state lives inside one Apply call, so each call starts from silence. The vector keeps its
 * length: room for the tail has to be there beforehand.
 */
#include "tools/synth/Reverb.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace synth {

namespace {

// Mutually prime lengths (at 44.1 kHz) so the combs do not ring together.
constexpr std::array<int, 4> kCombs = {1116, 1277, 1422, 1557};
constexpr std::array<int, 2> kAllPasses = {556, 341};

struct DelayLine {
    std::vector<double> data;
    std::size_t at = 0;
    // At least one slot, so a very low rate still leaves Read something to index.
    explicit DelayLine(std::size_t length) : data(length < 1 ? 1 : length, 0.0) {}
    double Read() const { return data[at]; }
    void Write(double value) {
        data[at] = value;
        at = at + 1 == data.size() ? 0 : at + 1;
    }
};

}  // namespace

Reverb::Reverb(double mix, double size, double damping, double rate)
    : mix_(mix), feedback_(0.70 + 0.28 * size), damping_(0.05 + 0.6 * damping), rate_(rate) {}

double Reverb::TailSeconds() const {
    const double longest = kCombs.back() / 44100.0;
    // Each trip round the longest comb scales the sound by feedback_. Size 0.5 gives 0.84, about
    // 39.6 trips of 35 ms to reach 0.001, so roughly 1.45 s with the margin.
    return longest * std::log(0.001) / std::log(feedback_) + 0.05;
}

void Reverb::Apply(std::vector<float>& samples) {
    const double scale = rate_ / 44100.0;
    std::vector<DelayLine> combs;
    std::vector<double> lows(kCombs.size(), 0.0);
    for (const int length : kCombs)
        combs.emplace_back(static_cast<std::size_t>(length * scale));
    std::vector<DelayLine> passes;
    for (const int length : kAllPasses)
        passes.emplace_back(static_cast<std::size_t>(length * scale));

    for (float& sample : samples) {
        const double in = sample * 0.25;
        double wet = 0;
        for (std::size_t c = 0; c < combs.size(); ++c) {
            const double out = combs[c].Read();
            // A one-pole low-pass inside the loop: high tones fade faster with each trip, and more
            // so as damping_ grows.
            lows[c] = out + damping_ * (lows[c] - out);
            combs[c].Write(in + feedback_ * lows[c]);
            wet += out;
        }
        for (DelayLine& pass : passes) {
            const double delayed = pass.Read();
            const double out = delayed - 0.5 * wet;
            pass.Write(wet + 0.5 * delayed);
            wet = out;
        }
        sample = static_cast<float>(sample * (1 - 0.5 * mix_) + mix_ * wet);
    }
}

}  // namespace synth
