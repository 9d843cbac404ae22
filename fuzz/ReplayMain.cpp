// Plays every file of the given files and folders through a target once: how the corpora are
// replayed in the ordinary (GCC, sanitizer) test build, where libFuzzer is not available.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/FuzzInput.h"

namespace {

int Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", file.string().c_str());
        return 1;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int failures = 0;
    std::size_t played = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path root = argv[i];
        std::error_code ec;
        if (std::filesystem::is_directory(root, ec)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
                if (!entry.is_regular_file()) continue;
                failures += Replay(entry.path());
                ++played;
            }
        } else {
            failures += Replay(root);
            ++played;
        }
    }
    std::printf("%zu inputs replayed\n", played);
    return failures == 0 && played > 0 ? 0 : 1;
}
