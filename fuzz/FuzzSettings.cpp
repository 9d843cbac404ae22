// The stored settings file: loaded (a broken file is set aside), then saved and loaded again.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/storage/Settings.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder =
        fs::temp_directory_path() / ("soramine-fuzz-settings-" + std::to_string(getpid()));
    std::error_code ec;
    // Clears the whole folder, not just the settings file, so a file set aside for an earlier
    // input can't affect this one.
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    const fs::path file = folder / "settings.json";
    {
        // The block closes the stream before Load reads the file.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    eng::Log log;
    eng::Settings settings(file, log);
    settings.Load();
    if (settings.Save()) {
        // A second object starts without the first one's values, so it has to read back what Save
        // wrote.
        eng::Settings again(file, log);
        again.Load();
    }
    fs::remove_all(folder, ec);
    return 0;
}
