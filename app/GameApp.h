#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/CommandLine.h"
#include "app/Walkthrough.h"

namespace eng {
class AssetPack;
class AudioDevice;
class HeadlessRunner;
class SpriteSource;
class SdlPlatformServices;
class SdlWindow;
struct SdlWindowOptions;
class Settings;
class WindowRunner;
class World;
}  // namespace eng

namespace soramine {

// One run of the game: folders, stored settings, packs, the world and its front end.
class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Runs to the end and returns the process exit code.
    int Run();

    // Run in three parts, for a front end that is called once per frame and may not block (the
    // browser's). Start sets everything up: nothing, or the exit code of a run that cannot start.
    std::optional<int> Start();
    // One frame of the chosen front end, without waiting; false once the run is over.
    bool Frame();
    // After the last frame: the last save attempt and the walkthrough's result; the exit code.
    int Finish();

    // The window's size in points, over the stored one (the browser's viewport). Before Start.
    void SetWindowSize(int width, int height) { windowSize_ = {width, height}; }

    // The world once Start has made it; null before.
    eng::World* world() { return world_.get(); }
    // Whether the run steps at the fixed step (headless, a walkthrough) rather than real time.
    bool fixedStep() const { return headlessRunner_ != nullptr; }
    // A music pack that came after the start (the browser fetches the rest of the music once the
    // title plays): its clips join the ones already loaded. False when it cannot be opened.
    bool AddMusicPack(const std::filesystem::path& file);

    static constexpr const char* kBootScene = "BootScene";

private:
    int Fail(const std::string& message, int code = 1) const;
    bool OpenPacks();
    bool ChooseStartScene();
    // The window as the player left it last time: place, size, full screen.
    eng::SdlWindowOptions StoredWindowOptions();
    void StoreWindow(const eng::SdlWindow& window);

    Options options_;
    std::unique_ptr<eng::World> world_;
    std::unique_ptr<eng::Settings> settings_;
    std::shared_ptr<eng::AssetPack> resources_;
    std::shared_ptr<eng::AssetPack> bgm_;
    std::shared_ptr<eng::AssetPack> se_;
    std::unique_ptr<eng::SpriteSource> sprites_;
    // Rasters kept between runs in the cache folder; empty when there is none.
    std::filesystem::path rasterFolder_;
    std::unique_ptr<eng::AudioDevice> audio_;
    std::unique_ptr<eng::SdlPlatformServices> services_;
    std::unique_ptr<eng::SdlWindow> window_;
    std::optional<Walkthrough> walkthrough_;
    std::unique_ptr<eng::WindowRunner> windowRunner_;
    std::unique_ptr<eng::HeadlessRunner> headlessRunner_;
    std::optional<std::pair<int, int>> windowSize_;
    std::string dataDir_;
    std::string startScene_;
};

}  // namespace soramine
