/*
 * Builds one run of the game and drives it to an exit code. Start makes the world first, then
 * hands it the save folder, settings, packs and audio before it loads the start scene, and ends by
 * creating either a window runner or a headless one. Frame and Finish pick their work by which of
 * the two exists. The world receives plain pointers to objects that GameApp owns, so those must
 * outlive it. Finish comes after the last frame, while the window and the world are still there.
 */
#include "app/GameApp.h"

#include "app/GameClasses.h"
#include "app/Walkthrough.h"
#include "audio/BackgroundPause.h"
#include "audio/SoundBank.h"
#include "audio/SoundManager.h"
#include "progress/QueryManager.h"
#include "services/PlatformHooks.h"
#include "ui/PlayerOptions.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/assets/AssetPack.h"
#include "engine/assets/PackCheckStamps.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/object/FieldContext.h"
#include "engine/render/SceneDrawer.h"
#include "engine/scene/LayoutError.h"
#include "engine/scene/PackLayoutSource.h"
#include "engine/scene/World.h"
#include "engine/storage/AppFolders.h"
#include "engine/storage/CacheFolder.h"
#include "engine/storage/Settings.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/render/PackSpriteSource.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/sdl/SdlPlatformServices.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WindowRunner.h"
#include "platform/sdl/audio/SdlMixerAudioDevice.h"

namespace soramine {

namespace {

// Tried in order: the environment variable when set and not empty, the folder fixed at build time,
// then "data" under the working directory. Start passes the result on as the fallback next to the
// --data value.
std::filesystem::path DefaultDataFolder() {
    if (const char* env = std::getenv("SORAMINE_DATA"); env && *env) return env;
#ifdef SORAMINE_PACK_DIR
    return SORAMINE_PACK_DIR;
#else
    return "data";
#endif
}

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}

// Members are destroyed in reverse order of declaration, and world_ is declared near the top, so
// without the explicit reset it would go after the settings, packs and audio it points to.
GameApp::~GameApp() {
    // The world goes first: its components hold on to the services below.
    world_.reset();
}

int GameApp::Fail(const std::string& message, int code) const {
    std::fprintf(stderr, "soramine: %s\n", message.c_str());
    return code;
}

// Needs world_ and dataDir_ from Start. Sets rasterFolder_ on the way, which the window options
// and screenshots read later. A missing myresources pack ends the start; missing sound packs are
// logged.
bool GameApp::OpenPacks() {
    std::filesystem::path folder = dataDir_;
    // Each pack file is read page by page once; after that only while it changes.
    // The stamps live in the cache folder: the save folder holds progress and nothing else.
    std::optional<eng::PackCheckStamps> stamps;
    if (auto cache = eng::CacheFolder::FromEnvironment()) {
        std::error_code ec;
        std::filesystem::create_directories(*cache, ec);
        if (ec)
            world_->log().Line("no cache folder ", cache->string(), " (", ec.message(),
                               "); packs are checked in full");
        else {
            stamps.emplace(*cache / "pack-checks.txt", world_->log());
            rasterFolder_ = *cache / "rasters";
        }
    }
    auto open = [&](const std::filesystem::path& file) {
        // A file whose stamp is known skips the page check. Without a cache folder stamps is empty
        // and the check is full.
        const bool known = stamps && stamps->Known(file);
        auto pack = eng::AssetPack::Open(
            file, known ? eng::AssetPack::PageCheck::Skip : eng::AssetPack::PageCheck::Full);
        // Remembered only after a full check that passed, so a pack that failed is checked in full
        // again next time.
        if (pack && !known && stamps) stamps->Remember(file);
        return pack;
    };
    auto resources = open(folder / "myresources");
    if (!resources) {
        Fail(resources.error());
        return false;
    }
    resources_ = std::make_shared<eng::AssetPack>(std::move(resources).value());
    // Without sound packs the game still plays, silently.
    for (auto [name, slot] : {std::pair{"bgm", &bgm_}, std::pair{"se", &se_}}) {
        auto pack = open(folder / name);
        if (pack)
            *slot = std::make_shared<eng::AssetPack>(std::move(pack).value());
        else
            world_->log().Line("sound pack missing: ", pack.error());
    }
    // The world gets a plain pointer here, while the layout source below shares ownership of the
    // same pack.
    world_->SetAssets(resources_.get());
    auto& sounds = SoundBank::Of(*world_);
    if (bgm_) sounds.AddAssetPack("bgm", bgm_);
    if (se_) sounds.AddAssetPack("se", se_);
    world_->SetLayoutSource(std::make_shared<eng::PackLayoutSource>(resources_));
    return true;
}

// Runs after OpenPacks, which sets the layout source dereferenced here. Reading the scene now
// gives a clear message in place of a failed load later. Damage is asked about before absence, so
// a scene that is there but broken is not reported as missing.
bool GameApp::ChooseStartScene() {
    startScene_ = options_.scene.empty() ? kBootScene : options_.scene;
    const eng::LayoutSource& layouts = *world_->layoutSource();
    if (layouts.Read(eng::LayoutSource::Kind::Scene, startScene_)) return true;
    if (auto damage = layouts.Damage(eng::LayoutSource::Kind::Scene, startScene_)) {
        Fail("the scene \"" + startScene_ + "\" is damaged: " + *damage);
    } else if (options_.scene.empty()) {
        Fail("no content is packed yet: " + resources_->path().string() + " has no boot scene \"" +
             kBootScene + "\" (start a scene of your own with --scene NAME)");
    } else {
        Fail("no scene named \"" + startScene_ + "\" in " + resources_->path().string());
    }
    return false;
}

int GameApp::Run() {
    if (std::optional<int> failed = Start()) return *failed;
    while (Frame()) {
        // A headless run has no such wait and goes on to its next frame at once.
        if (windowRunner_) windowRunner_->Wait();
    }
    return Finish();
}

std::optional<int> GameApp::Start() {
    world_ = std::make_unique<eng::World>(eng::WorldOptions{options_.seed});
    RegisterGameClasses(world_->classes());
    world_->log().SetEnabled(options_.log);

    // Every line is read and checked before the save folder is touched.
    if (!options_.walkthrough.empty()) {
        std::string error;
        walkthrough_ = Walkthrough::Load(options_.walkthrough, error);
        if (!walkthrough_) return Fail(error);
    }

    auto sources = eng::AppFolders::FromEnvironment(
        options_.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(options_.dataDir),
        options_.saveDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(options_.saveDir),
        DefaultDataFolder());
    auto folders = eng::AppFolders::Resolve(sources);
    if (!folders) return Fail("no folder to save in: give --save DIR or set HOME");
    if (!folders->CreateSaveFolder(world_->log()))
        return Fail("cannot create the save folder " + folders->save().string());
    dataDir_ = folders->data().string();
    world_->SetSaveFolder(folders->save());

    // Loaded before the window is opened, because StoredWindowOptions reads the last size and
    // place from these settings through the world.
    settings_ = std::make_unique<eng::Settings>(folders->settingsFile(), world_->log());
    settings_->Load();
    world_->SetSettings(settings_.get());

    if (!OpenPacks()) return 1;
    if (!ChooseStartScene()) return 1;

    // Recorded walkthroughs always run headless, at the fixed step.
    bool headless = options_.headless || walkthrough_;
    // A screenshot and nothing else asked for: the run ends with the shot.
    if (headless && !options_.quitAfter && !walkthrough_ && options_.at) options_.quitAfter = options_.at;
    // By now --headless --screenshot shot.png --at 5 has quitAfter 5 and passes, while plain
    // --headless stops here. This wrong combination of options gives exit code 2; the other
    // failures in Start give 1.
    if (headless && !options_.quitAfter && !walkthrough_) {
        return Fail(
            "a headless run needs --quit-after SECONDS (or --walkthrough FILE, or --screenshot FILE --at "
            "SECONDS)",
            2);
    }
    sprites_ = std::make_unique<eng::PackSpriteSource>(*resources_);
    if (!headless) {
        std::string error;
        window_ = eng::SdlWindow::Open(*sprites_, world_->log(), StoredWindowOptions(), error);
        if (!window_) {
            std::fprintf(stderr, "soramine: no window (%s); running headless for 30 s instead\n",
                         error.c_str());
            // From here the run is headless in full: the silent audio device and the headless
            // runner are chosen below. A --quit-after from the command line is kept.
            headless = true;
            if (!options_.quitAfter) options_.quitAfter = 30;
        }
    }
    if (window_) {
        // The outside services open pages and copy text through the window's platform.
        services_ = std::make_unique<eng::SdlPlatformServices>(world_->log());
        auto& hooks = PlatformHooks::Of(*world_);
        hooks.openUrl = [this](std::string_view url) { return services_->OpenUrl(url); };
        hooks.copyToClipboard = [this](std::string_view text) { return services_->CopyToClipboard(text); };
        // Holds the bare window pointer, so Finish clears this hook once the last frame is over.
        hooks.setFullScreen = [w = window_.get()](bool on) { w->SetFullscreen(on); };
    }
    // headless also covers the case where the window failed to open, which is why this comes after
    // the attempt.
    audio_ = headless ? std::make_unique<eng::SilentAudioDevice>()
                      : eng::SdlMixerAudioDevice::OpenOrSilent(world_->log());
    world_->SetAudio(audio_.get());

    try {
        world_->LoadSceneNow(startScene_);
    } catch (const eng::LayoutError& e) {
        return Fail(e.what());
    }

    // Shared by --screenshot and the walkthrough's screenshot step, which gives its own file name.
    // WriteScreenshot returns an error when it fails, so the result is turned round: true means
    // written. It draws the world's current state at the software canvas's default size, whatever
    // the window's size.
    auto writeScreenshot = [this](eng::World& world, const std::filesystem::path& file) {
        eng::CanvasRendererOptions canvas;
        canvas.sprites.rasterFolder = rasterFolder_;
        auto error = eng::WriteScreenshot(eng::SceneDrawer::Draw(world), file, *sprites_, world.log(),
                                          eng::SoftwareCanvas::kDefaultWidth,
                                          eng::SoftwareCanvas::kDefaultHeight, canvas);
        if (error) std::fprintf(stderr, "soramine: screenshot failed: %s\n", error->c_str());
        return !error;
    };
    auto screenshot = [this, writeScreenshot](eng::World& world) {
        return writeScreenshot(world, options_.screenshot);
    };
    // Sound moves on by the world's own frame time, so it keeps to game time in a headless run
    // that goes faster than real time.
    auto advanceAudio = [this](eng::World& world) { audio_->Advance(world.clock().deltaTime()); };
    if (window_) {
        eng::WindowRunner::Config config;
        config.quitAfter = options_.quitAfter;
        config.screenshotAt = options_.at;
        config.takeScreenshot = screenshot;
        config.afterFrame = advanceAudio;
        config.backgroundChanged = [](eng::World& world, bool background) {
            world.Extension<BackgroundPause>().Changed(background);
        };
        windowRunner_ = std::make_unique<eng::WindowRunner>(*world_, *window_, std::move(config));
    } else {
        eng::HeadlessRunner::Config config;
        config.quitAfter = options_.quitAfter;
        config.screenshotAt = options_.at;
        config.takeScreenshot = screenshot;
        config.afterFrame = advanceAudio;
        if (walkthrough_) {
            walkthrough_->SetScreenshot(writeScreenshot);
            // Returns false when the steps are done or one has failed, and true while a step still
            // needs frames.
            config.beforeFrame = [this](eng::World& world) { return walkthrough_->BeforeFrame(world); };
        }
        headlessRunner_ = std::make_unique<eng::HeadlessRunner>(*world_, std::move(config));
    }
    return std::nullopt;
}

// Returns false too when there is no runner, as after a Start that failed.
bool GameApp::Frame() {
    if (windowRunner_) return windowRunner_->Frame();
    return headlessRunner_ && headlessRunner_->Frame();
}

int GameApp::Finish() {
    int status = 0;
    if (windowRunner_) {
        status = windowRunner_->status();
        // Stored while the window is still open, since its place and full-screen state are read
        // from it.
        StoreWindow(*window_);
        PlatformHooks::Of(*world_).setFullScreen = nullptr;
    } else if (headlessRunner_) {
        status = headlessRunner_->Finish();
    }
    // Progress that could not be saved during play gets a last try before the game closes.
    if (QueryManager* store = QueryManager::Registered(*world_); store && !store->RetryPendingWrites()) {
        // A warning only: unsaved progress does not change the exit code.
        std::fprintf(stderr, "soramine: %zu progress changes could not be saved (see --log)\n",
                     store->PendingWrites());
    }
    if (walkthrough_) {
        // Failure is tested first because a failed walkthrough is also unfinished, and its own
        // message is the useful one. Either case returns 1 in place of the runner's status; a
        // passed walkthrough returns that status.
        if (walkthrough_->failed()) return Fail("walkthrough failed: " + walkthrough_->error());
        if (!walkthrough_->finished()) return Fail("walkthrough did not finish within --quit-after");
        std::printf("walkthrough %s: all %zu steps passed\n", options_.walkthrough.c_str(),
                    walkthrough_->stepCount());
        // A walkthrough made of others (a whole game) says what each part cost.
        if (walkthrough_->cpuByFile().size() > 1) {
            for (const auto& [file, seconds] : walkthrough_->cpuByFile())
                std::printf("  %s: %.2f CPU-s\n", std::filesystem::path(file).filename().c_str(), seconds);
        }
    }
    return status;
}

// Opens the pack without the stamps OpenPacks uses. The pack is registered under its file name
// before loadBGM asks for that name.
bool GameApp::AddMusicPack(const std::filesystem::path& file) {
    if (!world_) return false;
    auto pack = eng::AssetPack::Open(file);
    if (!pack) {
        world_->log().Line("sound pack missing: ", pack.error());
        return false;
    }
    const std::string name = file.filename().string();
    SoundBank::Of(*world_).AddAssetPack(name, std::make_shared<eng::AssetPack>(std::move(pack).value()));
    SoundManager::Instance(*world_).loadBGM(name);
    return true;
}

eng::SdlWindowOptions GameApp::StoredWindowOptions() {
    eng::SdlWindowOptions options;
    const PlayerOptions stored(*world_);
    options.fullscreen = stored.On(PlayerOptions::kFullScreen);
    const auto width = stored.Stored(PlayerOptions::kWindowWidth);
    const auto height = stored.Stored(PlayerOptions::kWindowHeight);
    // Width and height count only as a pair, and SetWindowSize wins over them: with 960 by 540
    // stored and 800 by 600 set, the window opens at 800 by 600.
    if (width && height) {
        options.width = *width;
        options.height = *height;
    }
    if (windowSize_) {
        options.width = windowSize_->first;
        options.height = windowSize_->second;
    }
    options.canvas.sprites.rasterFolder = rasterFolder_;
    options.x = stored.Stored(PlayerOptions::kWindowX);
    options.y = stored.Stored(PlayerOptions::kWindowY);
    return options;
}

void GameApp::StoreWindow(const eng::SdlWindow& window) {
    eng::Settings* settings = world_->settings();
    if (!settings) return;
    const bool full = window.fullscreen();
    settings->SetInt(PlayerOptions::kFullScreen.key, full ? 1 : 0);
    // Full screen keeps the window's own place for when it is left.
    if (!full) {
        const eng::SdlWindow::Place at = window.place();
        settings->SetInt(PlayerOptions::kWindowX.key, at.x);
        settings->SetInt(PlayerOptions::kWindowY.key, at.y);
        settings->SetInt(PlayerOptions::kWindowWidth.key, at.width);
        settings->SetInt(PlayerOptions::kWindowHeight.key, at.height);
    }
    settings->Save();
}

}  // namespace soramine
