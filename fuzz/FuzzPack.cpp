// Asset and sound packs (SQLite archives): opening, listing and reading every entry.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetPack.h"
#include "fuzz/FuzzInput.h"

// The process id in the file name keeps targets running side by side from overwriting each other's
// pack. The name is static, so one process reuses a single path.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("soramine-fuzz-pack-" + std::to_string(getpid()));
    {
        // The inner block closes the stream, so the bytes are flushed before Open reads the file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto pack = eng::AssetPack::Open(file);
    if (pack) {
        for (const auto& name : pack.value().List()) {
            pack.value().Has(name);
            pack.value().Read(name);
        }
    }
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, so cleanup can't end the
    // run.
    std::filesystem::remove(file, ec);
    return 0;
}
