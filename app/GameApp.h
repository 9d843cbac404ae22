#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace eng {
class AssetPack;
class AudioDevice;
class SpriteSource;
class SdlPlatformServices;
class SdlWindow;
struct SdlWindowOptions;
class Settings;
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
    std::string dataDir_;
    std::string startScene_;
};

}  // namespace soramine
