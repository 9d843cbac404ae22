/*
 * Renders a Recipe into one buffer of float samples. Render sizes the buffer for the last note
 * plus the effect tails, and RenderNote adds each note into it with oscillators, filters and an
 * envelope of its own, so notes share nothing but the buffer. Echo, reverb, the offset filter and
 * the recipe's gain then run over the whole mix. Last, the buffer is folded into a loop, cut to a
 * fixed length or trimmed, and its peak is scaled and checked.
 */
#include "tools/synth/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <variant>

#include "tools/synth/Biquad.h"
#include "tools/synth/Echo.h"
#include "tools/synth/NoiseSource.h"
#include "tools/synth/OnePole.h"
#include "tools/synth/Phasor.h"
#include "tools/synth/Reverb.h"

namespace synth {

namespace {

constexpr double kMinRelease = 0.002;  // a hard stop would click
constexpr int kFilterStep = 16;        // samples between cutoff updates of a gliding filter

// Attack rises linearly; decay and release fall exponentially (about -43 dB at their
// nominal time); the release also ramps linearly so it ends at exactly zero.
class EnvelopeState {
public:
    // An attack of 0 gets a step of 2, so the first sample overshoots and is clamped to full
    // level; a decay of 0 gets factor 0 and drops to the sustain level on the next sample. An
    // attack of 0.01 s at 44100 Hz takes 441 steps.
    EnvelopeState(const Envelope& e, double holdSeconds, double rate)
        : sustain_(e.sustain),
          attackStep_(e.attack > 0 ? 1 / (e.attack * rate) : 2.0),
          decayFactor_(e.decay > 0 ? std::exp(-5 / (e.decay * rate)) : 0.0),
          releaseSamples_(std::max(e.release, kMinRelease) * rate),
          releaseFactor_(std::exp(-5 / releaseSamples_)),
          holdSamples_(static_cast<long>(std::lround(holdSeconds * rate))) {}

    // Must be called with i = 0, 1, 2 and so on without gaps: the level moves on with each call,
    // and the release start is caught only when i equals holdSamples_ exactly.
    double Next(long i) {
        if (i < holdSamples_) {
            if (attacking_) {
                level_ += attackStep_;
                if (level_ >= 1) {
                    level_ = 1;
                    attacking_ = false;
                }
            } else {
                level_ = sustain_ + (level_ - sustain_) * decayFactor_;
            }
            return level_;
        }
        // Release starts from the level reached so far, so a note let go during its attack does
        // not jump to full level first.
        if (i == holdSamples_) releaseFrom_ = level_;
        const double r = static_cast<double>(i - holdSamples_);
        if (r >= releaseSamples_) return 0;
        releaseCurve_ *= releaseFactor_;
        return releaseFrom_ * releaseCurve_ * (1 - r / releaseSamples_);
    }

private:
    double sustain_;
    double attackStep_;
    double decayFactor_;
    double releaseSamples_;
    double releaseFactor_;
    long holdSamples_;
    double level_ = 0;
    bool attacking_ = true;
    double releaseFrom_ = 0;
    double releaseCurve_ = 1;
};

// The filter's running state beside its settings. shape points into the voice, which must outlive
// it, and the variant must hold the type that fits shape->kind, or std::get in SetFilter throws.
struct FilterState {
    const Filter* shape;
    std::variant<Biquad, OnePole> filter;
};

double Cutoff(const Filter& shape, double t, double glide, double noteFrequency) {
    const double progress = glide > 0 ? std::min(t / glide, 1.0) : 1.0;
    // Moves by equal ratios, not equal steps: from 400 to 1600 Hz the halfway point is 800. With a
    // glide of 0 the end value applies at once.
    const double hz = shape.from.value * std::pow(shape.to.value / shape.from.value, progress);
    return shape.from.relative ? hz * noteFrequency : hz;
}

void SetFilter(FilterState& state, double cutoff, double rate) {
    switch (state.shape->kind) {
        case FilterKind::kLowPass:
            std::get<Biquad>(state.filter).Set(Biquad::Type::kLowPass, cutoff, state.shape->q, rate);
            break;
        case FilterKind::kHighPass:
            std::get<Biquad>(state.filter).Set(Biquad::Type::kHighPass, cutoff, state.shape->q, rate);
            break;
        case FilterKind::kBandPass:
            std::get<Biquad>(state.filter).Set(Biquad::Type::kBandPass, cutoff, state.shape->q, rate);
            break;
        case FilterKind::kLowPass1:
            std::get<OnePole>(state.filter).Set(false, cutoff, rate);
            break;
        case FilterKind::kHighPass1:
            std::get<OnePole>(state.filter).Set(true, cutoff, rate);
            break;
    }
}

void RenderNote(const Recipe& recipe, const Voice& voice, const NoteEvent& note, std::uint32_t seed,
                std::vector<float>& out) {
    const double rate = recipe.sampleRate;
    const double spb = recipe.SecondsPerBeat();
    const double hold = note.holdBeats * spb;
    const double length = hold + std::max(voice.envelope.release, kMinRelease);
    const auto first = static_cast<long>(std::lround(note.startBeat * spb * rate));
    const auto count = static_cast<long>(std::ceil(length * rate));
    if (first < 0 || first >= static_cast<long>(out.size())) return;
    // Clips the note to the buffer, so the write at first + i stays in range.
    const long last = std::min<long>(count, static_cast<long>(out.size()) - first);

    EnvelopeState envelope(voice.envelope, hold, rate);
    std::vector<Phasor> phasors(voice.oscillators.size());
    std::vector<double> oscDecay, oscLevel, oscDetune;
    for (const Oscillator& osc : voice.oscillators) {
        // Here decay is the time to fall to 1/e, about 37 %, unlike the envelope's decay, which
        // falls much further in its nominal time. A decay of 0 or less keeps the level constant.
        oscDecay.push_back(osc.decay > 0 ? std::exp(-1 / (osc.decay * rate)) : 1.0);
        oscLevel.push_back(osc.level);
        // 1200 cents make an octave, so ratio 2 with detune 1200 gives four times the note's
        // frequency.
        oscDetune.push_back(osc.ratio * std::pow(2.0, osc.detune / 1200));
    }
    std::vector<NoiseSource> noises;
    std::vector<double> noiseDecay, noiseLevel;
    for (std::size_t k = 0; k < voice.noises.size(); ++k) {
        noises.emplace_back(NoiseSource::Mix(seed, static_cast<std::uint32_t>(k)));
        noiseDecay.push_back(voice.noises[k].decay > 0 ? std::exp(-1 / (voice.noises[k].decay * rate)) : 1.0);
        noiseLevel.push_back(voice.noises[k].level);
    }
    std::vector<FilterState> filters;
    for (const Filter& shape : voice.filters) {
        const bool onePole = shape.kind == FilterKind::kLowPass1 || shape.kind == FilterKind::kHighPass1;
        filters.push_back(onePole ? FilterState{&shape, OnePole{}} : FilterState{&shape, Biquad{}});
    }
    // If neither pitch nor cutoff can move, the filters are set once at i == 0 and not again.
    const bool glides = voice.sweepRatio != 1 || voice.vibratoHz > 0 ||
                        std::any_of(voice.filters.begin(), voice.filters.end(), [](const Filter& f) {
                            return f.from.value != f.to.value || f.from.relative;
                        });
    const double gain = voice.gain * note.velocity * note.gain;
    const double twoPi = 2 * std::numbers::pi;

    for (long i = 0; i < last; ++i) {
        const double t = i / rate;
        double frequency = note.frequency;
        if (voice.sweepRatio != 1) {
            // Reaches the full ratio after sweepTime and stays there. With ratio 0.5, half the
            // time gives a factor of about 0.71.
            frequency *= std::pow(voice.sweepRatio, std::min(t / voice.sweepTime, 1.0));
        }
        if (voice.vibratoHz > 0 && t > voice.vibratoDelay) {
            // The depth grows over 0.3 s, and the sine starts from zero at the end of the delay,
            // so the pitch does not jump.
            const double fadeIn = std::min((t - voice.vibratoDelay) / 0.3, 1.0);
            frequency *= std::pow(2.0, fadeIn * voice.vibratoCents / 1200 *
                                           std::sin(twoPi * voice.vibratoHz * (t - voice.vibratoDelay)));
        }
        // The first pass has to set each filter before it processes a sample.
        if (i == 0 || (glides && i % kFilterStep == 0)) {
            for (FilterState& f : filters) {
                const double glide = f.shape->time < 0 ? hold : f.shape->time;
                SetFilter(f, Cutoff(*f.shape, t, glide, frequency), rate);
            }
        }
        double sample = 0;
        for (std::size_t k = 0; k < phasors.size(); ++k) {
            sample +=
                oscLevel[k] * phasors[k].Next(voice.oscillators[k].wave, frequency * oscDetune[k], rate);
            oscLevel[k] *= oscDecay[k];
        }
        for (std::size_t k = 0; k < noises.size(); ++k) {
            sample += noiseLevel[k] * noises[k].Next(voice.noises[k].color);
            noiseLevel[k] *= noiseDecay[k];
        }
        for (FilterState& f : filters) {
            // The filters run in series, each one fed with the output of the one before.
            sample = std::visit([sample](auto& filter) { return filter.Process(sample); }, f.filter);
        }
        double level = envelope.Next(i) * gain;
        if (voice.tremoloHz > 0) {
            // Swings between 1 and 1 - depth, so a depth of 0.4 moves the level between 1 and 0.6
            // and never raises it.
            level *= 1 - voice.tremoloDepth * (0.5 + 0.5 * std::sin(twoPi * voice.tremoloHz * t));
        }
        out[static_cast<std::size_t>(first + i)] += static_cast<float>(sample * level);
    }
}

}  // namespace

Renderer::Result Renderer::Render(const Recipe& recipe) {
    const double rate = recipe.sampleRate;
    const double spb = recipe.SecondsPerBeat();
    double soundEnd = 0;
    for (const NoteEvent& note : recipe.notes) {
        const Voice& voice = recipe.voices.at(note.voice);
        // Uses the same length as RenderNote, so that the release of the last note fits into the
        // buffer.
        soundEnd = std::max(soundEnd, (note.startBeat + note.holdBeats) * spb +
                                          std::max(voice.envelope.release, kMinRelease));
    }
    double tail = 0;
    // The reverb also processes the echo's output, so the two tails add up.
    if (recipe.echoMix > 0) tail += Echo::TailSeconds(recipe.echoBeats * spb, recipe.echoFeedback);
    const Reverb reverb(recipe.reverbMix, recipe.reverbSize, recipe.reverbDamp, rate);
    if (recipe.reverbMix > 0) tail += reverb.TailSeconds();
    const double loopSeconds = recipe.loopBeats * spb;
    const double fixedSeconds = recipe.lengthBeats * spb;
    const double span = std::max({soundEnd, loopSeconds, fixedSeconds}) + tail;

    Result result;
    std::vector<float>& out = result.samples;
    // The extra sample leaves room for rounding.
    out.assign(static_cast<std::size_t>(std::ceil(span * rate)) + 1, 0.0f);
    for (std::size_t n = 0; n < recipe.notes.size(); ++n) {
        const NoteEvent& note = recipe.notes[n];
        // Seeded by the note's index, so inserting a note changes the seeds of those after it.
        RenderNote(recipe, recipe.voices.at(note.voice), note,
                   NoiseSource::Mix(recipe.seed, static_cast<std::uint32_t>(n)), out);
    }
    if (recipe.echoMix > 0)
        Echo(recipe.echoBeats * spb, recipe.echoFeedback, recipe.echoMix, rate).Apply(out);
    if (recipe.reverbMix > 0) Reverb(reverb).Apply(out);

    // Brown noise and asymmetric waves leave an offset that would thump at start and stop.
    OnePole dcBlock;
    dcBlock.Set(true, 12, rate);
    for (float& s : out)
        s = static_cast<float>(dcBlock.Process(s) * recipe.gain);

    if (loopSeconds > 0) {
        // Fold everything past the loop's end back onto its start: the tail of the last bar
        // rings into the first one when the music loops, with no seam.
        const auto loopLength = static_cast<std::size_t>(std::lround(loopSeconds * rate));
        // Reads only from beyond the loop and writes only inside it, so no sample is folded twice.
        // A long tail wraps several times: with a loop of 100 samples, sample 250 lands on 50.
        for (std::size_t i = loopLength; i < out.size(); ++i)
            out[i % loopLength] += out[i];
        out.resize(loopLength);
    } else if (fixedSeconds > 0) {
        out.resize(static_cast<std::size_t>(std::lround(fixedSeconds * rate)));
        // Fades the last 10 ms, 441 samples at 44100 Hz, down to exactly zero; shorter sounds fade
        // over at most half their length.
        const std::size_t fade = std::min(out.size() / 2, static_cast<std::size_t>(0.01 * rate));
        for (std::size_t i = 0; i < fade; ++i)
            out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    } else {
        std::size_t end = out.size();
        // Keeps at least one sample, even if the whole buffer is silent.
        while (end > 1 && std::fabs(out[end - 1]) < kSilence)
            --end;
        out.resize(end);
    }

    float peak = 0;
    for (const float s : out)
        peak = std::max(peak, std::fabs(s));
    // Comes after the recipe's gain, so the final peak is the normalize value whatever the gain. A
    // silent mix is left alone to avoid dividing by zero.
    if (recipe.normalize > 0 && peak > 0) {
        const float scale = static_cast<float>(recipe.normalize) / peak;
        for (float& s : out)
            s *= scale;
        peak = static_cast<float>(recipe.normalize);
    }
    // The samples are returned along with the error, so the caller has to look at error as well.
    if (peak > 0.999f) {
        char message[128];
        std::snprintf(message, sizeof message, "the mix clips (peak %.2f); lower the gain", peak);
        result.error = message;
    }
    return result;
}

}  // namespace synth
