/*
 * Settles which folder holds the game's data and which its saves. FromEnvironment gathers the
 * candidate values, Resolve picks among them without touching the disk, and CreateSaveFolder
 * afterwards makes the chosen save folder exist.
 */
#include "engine/storage/AppFolders.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolderName = "soramine";

// An empty path counts as not given, so an empty --save falls through to the environment.
bool Given(const std::optional<fs::path>& arg) {
    return arg.has_value() && !arg->empty();
}

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

AppFolders::AppFolders(fs::path data, fs::path save) : data_(std::move(data)), save_(std::move(save)) {}

std::optional<AppFolders> AppFolders::Resolve(const AppFolderSources& sources) {
    fs::path data = Given(sources.dataArg) ? *sources.dataArg : sources.defaultData;

    fs::path save;
    // An empty variable gives an empty path, which is not absolute, so unset and relative values
    // both fall to the next choice.
    if (Given(sources.saveArg)) {
        save = *sources.saveArg;
    } else if (fs::path xdg(sources.xdgDataHome); xdg.is_absolute()) {
        save = xdg / kAppFolderName;
    } else if (fs::path home(sources.home); home.is_absolute()) {
        save = home / ".local" / "share" / kAppFolderName;
    } else {
        return std::nullopt;
    }
    return AppFolders(std::move(data), std::move(save));
}

AppFolderSources AppFolders::FromEnvironment(std::optional<fs::path> dataArg, std::optional<fs::path> saveArg,
                                             fs::path defaultData) {
    return AppFolderSources{std::move(dataArg), std::move(saveArg), std::move(defaultData),
                            EnvOrEmpty("XDG_DATA_HOME"), EnvOrEmpty("HOME")};
}

bool AppFolders::CreateSaveFolder(Log& log) const {
    std::error_code ec;
    fs::create_directories(save_, ec);
    // The path is checked even without an error, because a plain file there is no use as a folder.
    if (!ec && fs::is_directory(save_, ec)) return true;
    log.Line("folders: cannot create the save folder ", save_.string(), ": ",
             ec ? ec.message() : std::string("a file is in the way"));
    return false;
}

}  // namespace eng
