// The program in the browser: the page calls it once per animation frame, so it never blocks.
// The run is the window's or a walkthrough's, as on the desktop (GameApp); what differs is the
// loop, the save folder's write-back to the browser's storage, and the music that comes late.
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/net/MainThreadDispatcher.h"
#include "engine/scene/World.h"

namespace {

// The page mounts the browser's storage here before the program starts (platform/web/soramine.js).
constexpr const char* kSaveFolder = "/save";
// A walkthrough plays from a fresh install, like a test run with a save folder of its own.
constexpr const char* kWalkthroughSave = "/tmp/walkthrough-save";
// At the fixed step, as many frames per animation frame as fit in this much time.
constexpr std::chrono::milliseconds kStepBudget{12};

// What the save folder holds now: names, sizes and change times. A save changes it.
std::string SaveFolderStamp(const std::filesystem::path& folder) {
    std::string stamp;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code entryError;
        stamp += it->path().string();
        if (it->is_regular_file(entryError)) {
            stamp += ':' + std::to_string(it->file_size(entryError));
            stamp += ':' + std::to_string(static_cast<long long>(
                               it->last_write_time(entryError).time_since_epoch().count()));
        }
        stamp += '\n';
    }
    return stamp;
}

struct WebRun {
    std::unique_ptr<soramine::GameApp> app;
    std::filesystem::path saveFolder;
    bool persistent = false;
    std::string savedStamp;
    bool over = false;

    void WriteBackIfChanged() {
        if (!persistent) return;
        std::string stamp = SaveFolderStamp(saveFolder);
        if (stamp == savedStamp) return;
        savedStamp = std::move(stamp);
        EM_ASM({ Module.soramineSaveChanged(); });
    }

    void Tick() {
        if (over) return;
        bool going = true;
        if (app->fixedStep()) {
            eng::MainThreadDispatcher& dispatcher = app->world()->dispatcher();
            const auto until = std::chrono::steady_clock::now() + kStepBudget;
            do {
                // A fetch still out holds the fixed clock, as a headless frame waits for it.
                dispatcher.RunBackground();
                if (dispatcher.AwaitingWork()) break;
                going = app->Frame();
            } while (going && std::chrono::steady_clock::now() < until);
        } else {
            going = app->Frame();
        }
        WriteBackIfChanged();
        if (!going) End(app->Finish());
    }

    void End(int code) {
        over = true;
        emscripten_cancel_main_loop();
        WriteBackIfChanged();
        std::fflush(stdout);
        std::fflush(stderr);
        EM_ASM({ Module.soramineExited($0); }, code);
    }
};

WebRun* g_run = nullptr;  // the one run of this page, for the page's calls below

// A run that ends in main (a bad command line, --help, a run that cannot start) tells the page too.
int ExitedInMain(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    EM_ASM({ Module.soramineExited($0); }, code);
    return code;
}

void TickRun(void* run) {
    static_cast<WebRun*>(run)->Tick();
}

}  // namespace

extern "C" {

// The page has put the rest of the music into the virtual file system.
EMSCRIPTEN_KEEPALIVE int soramine_music_arrived(const char* path) {
    if (!g_run || g_run->over || !g_run->app->world()) return 0;
    return g_run->app->AddMusicPack(path) ? 1 : 0;
}

}  // extern "C"

int main(int argc, char** argv) {
    soramine::ParsedOptions parsed = soramine::ParseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "soramine: %s\n\n%s", parsed.error.c_str(), soramine::UsageText().c_str());
        return ExitedInMain(2);
    }
    if (parsed.options.help) {
        std::fputs(soramine::UsageText().c_str(), stdout);
        return ExitedInMain(0);
    }
    if (parsed.options.version) {
        std::printf("soramine %s\n", SORAMINE_VERSION);
        return ExitedInMain(0);
    }
    static WebRun run;
    if (parsed.options.saveDir.empty()) {
        run.persistent = parsed.options.walkthrough.empty();
        parsed.options.saveDir = run.persistent ? kSaveFolder : kWalkthroughSave;
    } else {
        run.persistent = std::filesystem::path(parsed.options.saveDir).lexically_normal() == kSaveFolder;
    }
    run.saveFolder = parsed.options.saveDir;
    run.app = std::make_unique<soramine::GameApp>(std::move(parsed.options));
    g_run = &run;
    // The canvas fills the viewport; SDL follows the page's resizes from here on.
    run.app->SetWindowSize(EM_ASM_INT({ return window.innerWidth; }),
                           EM_ASM_INT({ return window.innerHeight; }));
    if (std::optional<int> failed = run.app->Start()) {
        run.over = true;
        return ExitedInMain(*failed);
    }
    run.savedStamp = SaveFolderStamp(run.saveFolder);
    // The page's requestAnimationFrame drives it; main returns to the page at once.
    emscripten_set_main_loop_arg(&TickRun, &run, 0, false);
    return 0;
}
