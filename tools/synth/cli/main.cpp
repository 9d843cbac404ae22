// soramine-synth: renders sound recipes into WAV clips.
//   soramine-synth [--stats] [--prune] [--effects-ogg] [--pictures DIR] --out DIR INPUT...
// INPUT is a recipe file or a folder searched for *.recipe. --stats prints loudness, length
// and spectrum figures per sound; --pictures writes a waveform and spectrogram PNG of each;
// --effects-ogg writes effects as Ogg Vorbis like music (the browser build's smaller pack).

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/synth/SynthJob.h"

int main(int argc, char** argv) {
    synth::SynthJob::Options options;
    bool stats = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stats") {
            stats = true;
        } else if (arg == "--prune") {
            options.prune = true;
        } else if (arg == "--effects-ogg") {
            options.effectsAsOgg = true;
        } else if (arg == "--pictures" && i + 1 < argc) {
            options.pictureDir = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            options.outDir = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "soramine-synth: unknown option %s\n", arg.c_str());
            return 2;
        } else {
            options.inputs.emplace_back(arg);
        }
    }
    if (options.outDir.empty() || options.inputs.empty()) {
        std::fprintf(stderr,
                     "usage: soramine-synth [--stats] [--prune] [--effects-ogg] [--pictures DIR] --out DIR "
                     "RECIPE-OR-FOLDER...\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const auto report = synth::SynthJob::Run(options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const auto& error : report.errors)
        std::fprintf(stderr, "%s\n", error.c_str());
    if (stats) {
        for (const auto& sound : report.sounds) {
            std::printf("%-16s %s  %7zu bytes  %.2f s to render\n", sound.name.c_str(),
                        sound.stats.Describe().c_str(), sound.bytes, sound.renderSeconds);
        }
    }
    std::printf("soramine-synth: %zu sounds in %.2f s%s\n", report.sounds.size(), seconds,
                report.ok() ? "" : ", with errors");
    return report.ok() ? 0 : 1;
}
