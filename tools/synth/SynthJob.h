#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/synth/SoundStats.h"

namespace synth {

// Renders recipe files to sound files: a folder input keeps its sub-folders
// (sounds/se/kami.recipe -> OUT/se/kami.wav), a file input lands directly in OUT. Music (a
// recipe with a `loop`) is written as Ogg Vorbis (OUT/bgm/end.ogg), effects as WAV.
class SynthJob {
public:
    struct Options {
        std::vector<std::filesystem::path> inputs;
        std::filesystem::path outDir;
        bool prune = false;                // delete sound files in OUT that no recipe produced
        std::filesystem::path pictureDir;  // when set, a PNG per sound for review
        // Effects as Ogg Vorbis too: the browser's download, where size matters more than decoding.
        bool effectsAsOgg = false;
    };
    struct Sound {
        std::string name;
        std::filesystem::path output;
        SoundStats stats;
        double renderSeconds = 0;
        std::size_t bytes = 0;
    };
    struct Report {
        std::vector<Sound> sounds;
        std::vector<std::string> errors;
        bool ok() const { return errors.empty(); }
    };
    struct Rendered {
        std::vector<std::uint8_t> wav;
        std::vector<float> samples;
        int sampleRate = 0;
        bool music = false;  // a loop: written as Ogg Vorbis
        SoundStats stats;
        std::string error;
    };

    static Report Run(const Options& options);

    // One recipe's text to WAV bytes; file names the source in errors.
    static Rendered RenderText(std::string_view text, const std::string& file, const std::string& name);

    static constexpr std::string_view kExtension = ".recipe";
    static constexpr std::string_view kEffectExtension = ".wav";
    static constexpr std::string_view kMusicExtension = ".ogg";
};

}  // namespace synth
