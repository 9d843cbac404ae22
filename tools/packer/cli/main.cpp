// soramine-packer: builds the packs myresources, bgm and se.
//   soramine-packer --data DIR [--sounds DIR] --out DIR

#include <cstdio>
#include <string>

#include "tools/packer/Packer.h"

// Reads the options, runs Build once and turns its report into console output and an exit code: 0
// for success, 1 when the report holds errors, 2 for bad usage. Warnings and errors go to stderr,
// the pack table to stdout. --quiet hides only the warnings.
int main(int argc, char** argv) {
    packer::Packer::Options options;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last, without its value, fails this test and ends in the usage message.
        // The ++i below steps over the value.
        if (arg == "--data" && i + 1 < argc) {
            options.dataDir = argv[++i];
        } else if (arg == "--sounds" && i + 1 < argc) {
            options.soundDir = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            options.outDir = argv[++i];
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            std::fprintf(stderr, "usage: soramine-packer --data DIR [--sounds DIR] --out DIR [--quiet]\n");
            return 2;
        }
    }
    // The sound folder is not tested because it is optional.
    if (options.dataDir.empty() || options.outDir.empty()) {
        std::fprintf(stderr, "usage: soramine-packer --data DIR [--sounds DIR] --out DIR [--quiet]\n");
        return 2;
    }
    const auto report = packer::Packer::Build(options);
    if (!quiet) {
        for (const auto& warning : report.warnings)
            std::fprintf(stderr, "warning: %s\n", warning.c_str());
    }
    for (const auto& error : report.errors)
        std::fprintf(stderr, "error: %s\n", error.c_str());
    if (!report.ok()) {
        std::fprintf(stderr, "soramine-packer: %zu error(s); no pack was replaced\n", report.errors.size());
        return 1;
    }
    for (const auto& pack : report.packs) {
        std::printf("%-12s %5zu entries %10ju bytes\n", pack.file.c_str(), pack.entries, pack.bytes);
    }
    return 0;
}
