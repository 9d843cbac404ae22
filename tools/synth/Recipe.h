#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace synth {

// A parsed sound recipe (the text format is described in docs/sound-recipes.md).
// Times in beats are converted to seconds by the renderer with the recipe's tempo.

enum class Wave { kSine, kTriangle, kSquare, kSaw };
enum class NoiseColor { kWhite, kPink, kBrown };
enum class FilterKind { kLowPass, kHighPass, kBandPass, kLowPass1, kHighPass1 };

// A frequency either in Hz or as a multiple of the note's frequency ("4x").
struct Frequency {
    double value = 0;
    bool relative = false;
};

struct Oscillator {
    Wave wave = Wave::kSine;
    double level = 1;
    double ratio = 1;   // multiple of the note frequency
    double detune = 0;  // cents
    double decay = 0;   // seconds to fall by 1/e on its own; 0 = follows the envelope only
};

struct Noise {
    NoiseColor color = NoiseColor::kWhite;
    double level = 1;
    double decay = 0;
};

struct Filter {
    FilterKind kind = FilterKind::kLowPass;
    Frequency from;
    Frequency to;  // equal to from when the cutoff does not glide
    double q = 0.7071;
    double time = -1;  // glide seconds; negative = over the note's held length
};

struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 1;
    double release = 0.05;
};

struct Voice {
    std::string name;
    std::vector<Oscillator> oscillators;
    std::vector<Noise> noises;
    std::vector<Filter> filters;
    Envelope envelope;
    double gain = 1;
    double sweepRatio = 1;  // pitch glide to note * ratio ...
    double sweepTime = 0;   // ... over this many seconds
    double vibratoHz = 0;
    double vibratoCents = 0;
    double vibratoDelay = 0;
    double tremoloHz = 0;
    double tremoloDepth = 0;
};

// One sounding note after patterns and repeats are expanded.
struct NoteEvent {
    std::string voice;
    double startBeat = 0;
    double holdBeats = 0;  // how long the key is held; the release follows
    double frequency = 440;
    double velocity = 1;
    double gain = 1;  // the track's gain
};

struct Recipe {
    std::string name;
    int sampleRate = 44100;
    double tempo = 60;  // beats per minute; 60 makes a beat one second
    std::uint32_t seed = 1;
    double loopBeats = 0;    // > 0: music loop of exactly this length
    double lengthBeats = 0;  // > 0: fixed length, tails cut
    double gain = 1;
    double normalize = 0;  // > 0: scale so the peak is this
    double echoBeats = 0;
    double echoFeedback = 0;
    double echoMix = 0;
    double reverbMix = 0;
    double reverbSize = 0.5;
    double reverbDamp = 0.4;
    std::map<std::string, Voice> voices;
    std::vector<NoteEvent> notes;

    double SecondsPerBeat() const { return 60.0 / tempo; }
};

}  // namespace synth
