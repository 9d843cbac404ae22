#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace soramine {

// What the player or a test asked for on the command line.
struct Options {
    std::string dataDir;              // --data: the packs (myresources, bgm, se)
    std::string saveDir;              // --save: settings and progress
    bool headless = false;            // --headless
    std::string scene;                // --scene: start here instead of the boot scene
    std::string walkthrough;          // --walkthrough FILE
    std::string screenshot;           // --screenshot FILE
    std::optional<double> at;         // --at SECONDS (with --screenshot)
    std::optional<double> quitAfter;  // --quit-after SECONDS
    std::uint64_t seed = 1;           // --seed N
    bool log = false;                 // --log
    bool help = false;                // --help
    bool version = false;             // --version
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions ParseCommandLine(int argc, const char* const* argv);
std::string UsageText();

}  // namespace soramine
