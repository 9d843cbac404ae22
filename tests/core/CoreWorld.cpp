/*
 * Builds the stage world that the core tests run in and gives them shortcuts to drive it. The
 * constructor registers classes, then attaches settings, audio and a filled progress table, all
 * before a scene exists. A test next loads a scene, either assembled as JSON from a setup or read
 * from the fixtures, and both ways put the chapter sheet into the pack first. Each load also marks
 * how many scenes were loaded so far, which later separates the test's own scene from those the
 * game opens.
 */
#include "tests/core/CoreWorld.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/GameClasses.h"
#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/ui/Text.h"
#include "progress/QueryManager.h"
#include "scenario/SerifController.h"

namespace soramine::coretest {

std::filesystem::path CoreWorld::FixtureFolder() {
    return std::filesystem::path(SORAMINE_SOURCE_DIR) / "tests" / "fixtures" / "core";
}

CoreWorld::CoreWorld() : t(FixtureFolder()) {
    eng::World& w = world();
    RegisterGameClasses(w.classes());
    RegisterStandIns(w.classes());

    settings_ = std::make_unique<eng::Settings>(folder_.path() / "settings.json", w.log());
    w.SetSettings(settings_.get());
    w.SetAudio(&audio_);

    QueryManager& progress = QueryManager::Instance(w);
    EXPECT_TRUE(progress.Open(":memory:"));
    EXPECT_TRUE(progress.CreateTable());
    // One row per stage, numbered from 1: the stage number, seven "9" values and four "0" values.
    // The chapter test reads 9 as the clear flag before the clear and 1 after it.
    for (int stage = 1; stage <= QueryManager::kStageCount; ++stage) {
        std::vector<std::string> row{
            std::to_string(stage), "9", "9", "9", "9", "9", "9", "9", "0", "0", "0", "0"};
        EXPECT_TRUE(progress.InsertSaveData(row));
    }
}

CoreWorld::~CoreWorld() = default;

void CoreWorld::Load(const StageSetup& setup) {
    const std::string stageName =
        setup.stageName.empty() ? "STAGE" + std::to_string(setup.stageNo) : setup.stageName;
    if (!setup.sheet.empty()) {
        pack_.Add(stageName, setup.sheet);
        world().SetAssets(pack_.Open());
    }

    nlohmann::json controller = {
        {"type", "GameController"}, {"StageNo", setup.stageNo}, {"StageName", stageName}};
    // Runs after the defaults, so a field given by the test replaces one of the same name, even
    // StageNo or StageName. Nested objects are replaced whole, not merged.
    controller.update(setup.controllerFields);

    nlohmann::json hiddenChildren = nlohmann::json::array();
    for (const std::string& item : setup.items) {
        hiddenChildren.push_back(
            {{"template", "CoreItemIcon"},
             {"name", item},
             {"overrides", {{"", {{"components", {{{"type", "Image"}, {"sprite", "items/" + item}}}}}}}}});
    }

    nlohmann::json objects = nlohmann::json::array();
    objects.push_back(
        {{"name", "Main Camera"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}}}}});
    objects.push_back(
        {{"template", "CoreController"},
         {"overrides", {{"GameController", {{"components", nlohmann::json::array({controller})}}}}}});
    nlohmann::json ui = {{"template", "CoreUI"}};
    if (!setup.uiOverrides.empty()) ui["overrides"] = setup.uiOverrides;
    objects.push_back(ui);
    objects.push_back({{"name", "EventSystem"}, {"components", {{{"type", "EventSystem"}}}}});
    // The parent is inactive, so the icons exist in the scene without being active in it.
    objects.push_back({{"name", "Hiddenbox"}, {"active", false}, {"children", hiddenChildren}});
    if (setup.withScript) {
        const std::string scriptName = setup.scriptObject.empty() ? stageName : setup.scriptObject;
        objects.push_back(
            {{"name", scriptName},
             {"components",
              {{{"type", "TestStageScript"}, {"gamecontroller", "Controller/GameController"}}}}});
    }
    for (const auto& extra : setup.extraObjects)
        objects.push_back(extra);

    nlohmann::json layout = {{"objects", objects}};
    t.Load(layout.dump(), setup.scene);
    // Taken after the load, so this scene itself is not counted by SceneLoads.
    loadsBefore_ = t.sceneLoads().size();
}

void CoreWorld::LoadFixtureScene(const std::string& scene, const std::string& sheetName) {
    std::ifstream in(FixtureFolder() / "sheets" / (sheetName + ".csv"), std::ios::binary);
    // A missing sheet fails the test and leaves this function before the scene is loaded.
    ASSERT_TRUE(in) << "no sheet " << sheetName;
    std::stringstream text;
    text << in.rdbuf();
    pack_.Add(sheetName, text.str());
    world().SetAssets(pack_.Open());
    t.LoadScene(scene);
    loadsBefore_ = t.sceneLoads().size();
}

std::vector<std::string> CoreWorld::SceneLoads() {
    const auto& all = t.sceneLoads();
    // The clamp keeps the start within the list, so a mark beyond its end gives an empty result.
    // With a mark of 1 and two loads, the second name alone is returned.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(loadsBefore_, all.size())), all.end()};
}

void CoreWorld::Start(const StageSetup& setup) {
    Load(setup);
    t.Step();
}

// This and the next three look the component up by path on each call, so a scene must keep these
// object paths for them to work.
GameController& CoreWorld::controller() {
    return t.Get<GameController>("Controller/GameController");
}
ScreenController& CoreWorld::screen() {
    return t.Get<ScreenController>("UI/Screen");
}
ItemController& CoreWorld::items() {
    return t.Get<ItemController>("Controller/ItemController");
}
SerifController& CoreWorld::serif() {
    return t.Get<SerifController>("Controller/SerifController");
}

bool CoreWorld::SerifOpen() {
    eng::GameObject* area = world().FindPath("UI/SerifArea");
    return area && area->activeInHierarchy();
}

std::string CoreWorld::SerifText() {
    eng::GameObject* label = world().FindPath("UI/SerifArea/Text");
    auto* text = label ? label->GetComponent<eng::Text>() : nullptr;
    return text ? text->text() : std::string{};
}

// A window that is already closed returns true without a tap. The state is checked once more after
// the loop, so closing on the very last tap still counts. The 0.3 s run outlasts the 0.2 s input
// pause, which would otherwise swallow the next tap.
bool CoreWorld::ReadToEnd(int maxTaps) {
    for (int i = 0; i < maxTaps && SerifOpen(); ++i) {
        t.Tap("UI/SerifArea");
        t.Run(0.3);
    }
    return !SerifOpen();
}

}  // namespace soramine::coretest
