#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace packer {

// Builds the three pack files from the authored data folder and the rendered sound clips:
//   myresources  sheets/NAME.csv -> NAME, scenes/NAME.json -> scenes/NAME,
//                templates/NAME.json -> templates/NAME, config/NAME.json -> config/NAME,
//                art/PATH.svg -> sprites/PATH
//   bgm, se      SOUNDS/bgm/NAME.ogg or .wav and SOUNDS/se/NAME.wav or .ogg -> NAME
// Every source is checked first; on any error no pack file is replaced.
class Packer {
public:
    struct Options {
        std::filesystem::path dataDir;
        std::filesystem::path soundDir;  // may be empty: empty sound packs
        std::filesystem::path outDir;
    };
    struct Summary {
        std::string file;
        std::size_t entries = 0;
        std::uintmax_t bytes = 0;
    };
    struct Report {
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
        std::vector<Summary> packs;
        bool ok() const { return errors.empty(); }
    };

    static Report Build(const Options& options);

    static constexpr const char* kResources = "myresources";
    static constexpr const char* kMusic = "bgm";
    static constexpr const char* kEffects = "se";
};

}  // namespace packer
