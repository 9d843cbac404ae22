#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/storage/Settings.h"
#include "tests/core/StageScriptStandIns.h"
#include "tests/support/PackFixture.h"
#include "tests/support/TestWorld.h"
#include "tests/support/temp/TempDir.h"

namespace soramine {
class GameController;
class ItemController;
class ScreenController;
class SerifController;
}  // namespace soramine

namespace soramine::coretest {

// What a stage scene of a test is made of, on top of the shared stage templates.
struct StageSetup {
    std::string scene = "Stage1";
    int stageNo = 1;
    std::string stageName;  // default "STAGE" + stageNo
    // The script object's name; default the stage name. Empty script: none in the scene.
    std::string scriptObject;
    bool withScript = true;
    std::string sheet;  // the chapter sheet; empty: the pack has none for it
    nlohmann::json controllerFields = nlohmann::json::object();  // merged into GameController
    nlohmann::json uiOverrides = nlohmann::json::object();       // patches of the CoreUI template
    std::vector<std::string> items;                              // bar icons in Hiddenbox
    nlohmann::json extraObjects = nlohmann::json::array();       // more scene roots
};

// A world wired like the game: every game class registered, a real progress table in memory
// with 23 rows, stored settings in a scratch file, a silent audio device, an asset pack holding
// the chapter sheet, and the shared stage templates of tests/fixtures/core.
class CoreWorld {
public:
    CoreWorld();
    ~CoreWorld();

    eng::TestWorld t;
    eng::World& world() { return t.world(); }

    // Builds the scene now; its components start on the next frame.
    void Load(const StageSetup& setup);
    // Loads a scene of tests/fixtures/core/scenes now, with its chapter sheet from sheets/.
    void LoadFixtureScene(const std::string& scene, const std::string& sheetName);
    // Load, then one frame so every component has started.
    void Start(const StageSetup& setup);

    GameController& controller();
    ScreenController& screen();
    ItemController& items();
    SerifController& serif();
    ScriptJournal& journal() { return world().Extension<ScriptJournal>(); }
    eng::Settings& settings() { return *settings_; }
    eng::SilentAudioDevice& audio() { return audio_; }

    // Scenes loaded since the test's own scene.
    std::vector<std::string> SceneLoads();

    // Taps the text window until it closes (each tap 0.3 s apart); false if it never closes.
    bool ReadToEnd(int maxTaps = 40);
    bool SerifOpen();
    std::string SerifText();

    static std::filesystem::path FixtureFolder();

private:
    eng::test::TempDir folder_;
    std::unique_ptr<eng::Settings> settings_;
    eng::SilentAudioDevice audio_;
    eng::test::PackFixture pack_;
    std::size_t loadsBefore_ = 0;
};

}  // namespace soramine::coretest
