/*
 * Builds two in-memory scenes, a stage room and the scene its after story plays in, and drives a
 * test from the first to the second. The constructor prepares progress, sheets, sounds and layouts
 * but loads nothing. OpenStage has to come next, because GoToAfterStory looks up the AFTERSTORY
 * object that the room layout contains. Line, WindowOpen and Advance all work on UI/SerifArea in
 * whatever scene is loaded at the time of the call.
 */
#include "tests/flow/AfterStoryWorld.h"

#include "core/GameController.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "flow/AfterStory.h"
#include "flow/FadeManager.h"

namespace soramine::appflowtest {

namespace {

nlohmann::json StageScene(int chapter) {
    const std::string stageName = "STAGE" + std::to_string(chapter);
    nlohmann::json layout = nlohmann::json::parse(R"({"objects": [
        {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"template": "CoreController"},
        {"template": "CoreUI", "overrides": {"ResultWindow": {"children": [
            {"name": "UI_MovieBtn", "position": [0, 120], "size": [300, 80],
             "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "AfterStoryWindow", "position": [0, 220], "children": [
                {"name": "miru", "position": [-100, 0], "size": [160, 80], "components": [{"type": "Image"}, {"type": "Button"}]},
                {"name": "minai", "position": [100, 0], "size": [160, 80],
                 "components": [{"type": "Image"}, {"type": "Button",
                     "onClick": [{"target": "Controller/GameController", "op": "AfterStoryWindowClose"}]}]}]}]}}},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "Hiddenbox", "active": false},
        {"name": "AnalyticsService", "components": [{"type": "AnalyticsService"}]},
        {"name": "AFTERSTORY", "components": [{"type": "AfterStory", "memory_sprite": "stage1/memory"}]}]})");
    // The indices follow the order of the array above: 1 is the CoreController entry and 6 is
    // AFTERSTORY, so an object inserted before either one means renumbering here. Chapter 4 gives
    // StageNo 4, StageName "STAGE4" (the key of its sheet in the pack) and AfterStoryNo 4.
    layout["objects"][1]["overrides"] = {
        {"GameController",
         {{"components", {{{"type", "GameController"}, {"StageNo", chapter}, {"StageName", stageName}}}}}}};
    layout["objects"][6]["components"][0]["AfterStoryNo"] = chapter;
    return layout;
}

// The chapter comes from "AFTERSTORY"; the next button is the after story's own.
const char* const kAfterStoryScene = R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"},
        {"type": "MemoryScript", "gamecontroller": "Controller/GameController", "TapArea": "TapArea",
         "Title": "UI/MemoryView/Title", "Omoide": "UI/MemoryView/omoide", "Imgobj": "UI/MemoryView/memory_img"}]},
    {"template": "CoreController"},
    {"template": "CoreUI", "overrides": {
        "ResultWindow/NextBtn": {"components": [{"type": "Button", "onClick": []}]},
        "MemoryView": {"active": true, "children": [
            {"name": "memory_img", "active": false, "size": [500, 500], "components": [{"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": false}]},
            {"name": "omoide", "position": [0, 300], "size": [400, 60], "components": [{"type": "Text", "text": "思い出"}]},
            {"name": "Title", "position": [0, 200], "size": [400, 60], "components": [{"type": "Text", "text": "記憶"}]}]}}},
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"name": "Hiddenbox", "active": false},
    {"name": "TapArea", "size": [640, 1120],
     "components": [{"type": "Image", "color": [0, 0, 0, 0]}, {"type": "Button", "onClick": [{"target": "Main Camera", "op": "_Start"}]}]}]})";

// Each row has nine fields with its text in the seventh, so the commas have to be kept when a line
// is edited. The after-story block holds two texts, the second on a row whose first field is
// empty.
std::string Sheet() {
    return "ノベル1,,,,,,部屋の朝,,\n"
           "終了,,,,,,,,\n"
           "アフターストーリー,,,,,,あの日のこと,,\n"
           ",,,,,,もう一度,,\n"
           "アフターストーリークリア,,,,,,,,\n";
}

}  // namespace

AfterStoryWorld::AfterStoryWorld(const std::filesystem::path& folder, int chapterNo)
    : w(folder), chapter(chapterNo) {
    w.FreshProgressInMemory();
    // Every chapter gets the same sheet, so the expected lines do not depend on the chapter number
    // a test picks.
    for (int n = 1; n <= 23; ++n)
        w.pack().Add("STAGE" + std::to_string(n), Sheet());
    w.pack().Add("HINT", "");
    // The pack is lent as it stands at this moment, so the sheets and HINT have to be added first.
    w.LendPack();
    w.AddSoundPacks({"memory02"}, {"keyboard1", "serif_tap"});
    w.AddScene("Stage" + std::to_string(chapter), StageScene(chapter));
    w.AddScene("AfterStory", nlohmann::json::parse(kAfterStoryScene));
    for (int n = 2; n <= 23; ++n) {
        for (const std::string& scene :
             {"Stage" + std::to_string(n), "Stage" + std::to_string(n) + "_Mini1"}) {
            // Only names with no layout yet get the placeholder, which keeps the real room from
            // being overwritten. With chapter 5, Stage5 stays as built above while Stage5_Mini1
            // becomes a lone Marker.
            if (!w.t.layouts().Read(eng::LayoutSource::Kind::Scene, scene))
                w.AddScene(scene, {{"objects", {{{"name", "Marker"}}}}});
        }
    }
}

void AfterStoryWorld::OpenStage() {
    w.t.LoadScene("Stage" + std::to_string(chapter));
    // The load only builds the objects; their components start on the next frame.
    w.t.Step();
}

void AfterStoryWorld::GoToAfterStory() {
    AfterStory* after = story();
    // A failed ASSERT leaves this function only, so a calling test carries on unless it checks for
    // the failure itself.
    ASSERT_NE(after, nullptr);
    // Subscribed before the load is requested, so that the handler is already in place when the
    // new scene arrives.
    w.world().sceneLoaded.Add(after, &AfterStory::SceneLoaded);
    FadeManager& fade = FadeManager::Instance(w.world());
    fade.isInterstitial = false;  // as the offer does: no advertisement on the way in
    fade.LoadScene("AfterStory", 1);
    w.t.Run(1.2);
    ASSERT_EQ(w.world().activeSceneName(), "AfterStory");
}

GameController& AfterStoryWorld::controller() {
    return w.t.Get<GameController>("Controller/GameController");
}

// Gives null when the object is not found or has no AfterStory, which callers have to check.
AfterStory* AfterStoryWorld::story() {
    eng::GameObject* object = w.world().Find("AFTERSTORY");
    return object ? object->GetComponent<AfterStory>() : nullptr;
}

std::string AfterStoryWorld::Line() {
    // Call this only while a scene with UI/SerifArea/Text is loaded; unlike story(), it has no
    // null result.
    return w.world().FindPath("UI/SerifArea/Text")->GetComponent<eng::Text>()->text();
}

bool AfterStoryWorld::WindowOpen() {
    return w.world().FindPath("UI/SerifArea")->activeInHierarchy();
}

void AfterStoryWorld::Advance() {
    w.t.Tap("UI/SerifArea");
    w.t.Run(0.5);
}

}  // namespace soramine::appflowtest
