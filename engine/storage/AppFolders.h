#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

class Log;

// Where the folders come from: the command line, the build and the environment. Kept as plain
// values so resolving them touches neither the environment nor the disk.
struct AppFolderSources {
    std::optional<std::filesystem::path> dataArg;  // --data
    std::optional<std::filesystem::path> saveArg;  // --save
    std::filesystem::path defaultData;             // next to the executable, or the build's data output
    std::string xdgDataHome;                       // $XDG_DATA_HOME, empty when unset
    std::string home;                              // $HOME, empty when unset
};

// The read-only data folder (the packs) and the writable save folder (settings, progress).
class AppFolders {
public:
    // The save folder is --save, else $XDG_DATA_HOME/soramine, else $HOME/.local/share/soramine.
    // A relative $XDG_DATA_HOME or $HOME is ignored, as the XDG rules say. Nothing when no save
    // folder can be named.
    static std::optional<AppFolders> Resolve(const AppFolderSources& sources);

    // Fills the environment's part of the sources from this process.
    static AppFolderSources FromEnvironment(std::optional<std::filesystem::path> dataArg,
                                            std::optional<std::filesystem::path> saveArg,
                                            std::filesystem::path defaultData);

    // Creates the save folder and its parents; false (and a log line) when that fails.
    bool CreateSaveFolder(Log& log) const;

    const std::filesystem::path& data() const { return data_; }
    const std::filesystem::path& save() const { return save_; }
    std::filesystem::path settingsFile() const { return save_ / "settings.json"; }

private:
    AppFolders(std::filesystem::path data, std::filesystem::path save);

    std::filesystem::path data_;
    std::filesystem::path save_;
};

}  // namespace eng
