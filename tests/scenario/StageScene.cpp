/*
 * Builds the shared dialogue scene as one JSON layout and gives tests short ways to reach into it.
 * The constructor registers the classes, fills an in-memory progress table, mounts the optional
 * asset pack and loads the layout last, so what the scene's components look up is in place before
 * they exist. Tests then call Begin for the first frame, drive the controllers through the
 * accessors, and read results from the window's label or the world's message log. The object paths
 * in the accessors and in the layout's references must match the tree spelled out in the
 * constructor.
 */
#include "tests/scenario/StageScene.h"

#include "core/CoreClasses.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/ui/Text.h"
#include "progress/ProgressClasses.h"
#include "progress/QueryManager.h"
#include "scenario/ScenarioClasses.h"
#include "scenario/SerifController.h"

namespace soramine::test {

namespace {

// The button starts inactive, at the given x and 100 below its parent's origin. The name goes into
// the JSON unescaped, so it must not contain quotes or backslashes.
std::string MoveButton(const std::string& name, int x) {
    return R"({"name": ")" + name + R"(", "active": false, "position": [)" + std::to_string(x) +
           R"(, -100], "size": [80, 80], "components": [{"type": "Image"}, {"type": "Button"}]})";
}

}  // namespace

// The argument is moved into the member, so the body must read options and not o, which is left in
// a moved-from state.
StageScene::StageScene(Options o) : options(std::move(o)) {
    RegisterCoreClasses(t->classes());
    RegisterScenarioClasses(t->classes());
    RegisterProgressClasses(t->classes());

    // ":memory:" gives SQLite a private database that vanishes with its connection, so no progress
    // file is left on disk.
    QueryManager& store = QueryManager::Instance(t.world());
    EXPECT_TRUE(store.Open(":memory:"));
    EXPECT_TRUE(store.CreateTable());
    // Stage numbers start at 1, and each stage gets a row, so a test may pick a stageNo up to
    // kStageCount without adding one.
    for (int stage = 1; stage <= QueryManager::kStageCount; ++stage) {
        const std::vector<std::string> row = {
            std::to_string(stage), "9", "9", "9", "9", "9", "9", "9", "0", "0", "0", "0"};
        EXPECT_TRUE(store.InsertSaveData(row));
    }
    if (options.withPack) {
        // This entry keeps the pack from being empty when no sheet is given. A test can therefore
        // tell a pack that lacks the sheet from a world with no pack, which is what withPack =
        // false gives.
        pack.Add("UNRELATED", "x\n");
        if (!options.sheet.empty()) pack.Add(options.stageName, options.sheet);
        t->SetAssets(pack.Open());
    }

    // Each script object brings its own leading comma because it is appended after the last fixed
    // object. An empty list adds nothing and the JSON stays valid.
    std::string scripts;
    for (const std::string& name : options.scriptObjects)
        scripts += R"(, {"name": ")" + name + R"("})";
    const std::string layout = R"({"objects": [
      {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
      {"name": "Controller", "children": [
        {"name": "GameController", "components": [{"type": "GameController",
          "serifcontroller": "Controller/SerifController", "screencontroller": "UI/Screen",
          "itemcontroller": "Controller/ItemController",
          "StageNo": )" + std::to_string(options.stageNo) +
                               R"(, "StageName": ")" + options.stageName + R"("}]},
        {"name": "SerifController", "components": [{"type": "SerifController",
          "SerifArea": "UI/SerifArea", "SerifArrow": "UI/SerifArea/SerifArrow"}]},
        {"name": "ItemController", "components": [{"type": "ItemController", "UpWindow": "UI/UpWindow",
          "gamecontroller": "Controller/GameController", "screencontroller": "UI/Screen",
          "serifcontroller": "Controller/SerifController"}]}
      ]},
      {"name": "UI", "children": [
        {"name": "Screen", "position": [0, 40], "components": [{"type": "ScreenController",
          "settings": [{"obj": "UI/Screen/Screen_01", "name": "リビング1"}],
          "LeftBtn": "UI/MoveArea/LeftBtn", "RightBtn": "UI/MoveArea/RightBtn",
          "BottomBtn": "UI/MoveArea/BottomBtn", "blocker": "UI/Blocker"}],
          "children": [{"name": "Screen_01", "position": [0, 0, 10], "size": [640, 840]}]},
        {"name": "MoveArea", "children": [)" +
                               MoveButton("LeftBtn", -260) + "," + MoveButton("RightBtn", 260) + "," +
                               MoveButton("BottomBtn", 0) + R"(]},
        {"name": "UpWindow", "active": false, "position": [0, 60], "children": [
          {"name": "bg"}, {"name": "closebtn"}]},
        {"name": "Blocker", "active": false},
        {"name": "SerifArea", "active": false, "position": [0, -270], "size": [620, 200],
         "components": [{"type": "Image"}, {"type": "Button"}],
         "children": [
           {"name": "Text", "size": [600, 180], "components": [{"type": "Text"}, {"type": "TypeWriter"}]},
           {"name": "SerifArrow", "position": [240, -12]}]}
      ]})" + scripts + "]}";
    t.Load(layout, options.scene);
}

void StageScene::Begin() {
    t.Step();
}

GameController& StageScene::controller() {
    return t.Get<GameController>("Controller/GameController");
}
SerifController& StageScene::runner() {
    return t.Get<SerifController>("Controller/SerifController");
}
ItemController& StageScene::items() {
    return t.Get<ItemController>("Controller/ItemController");
}
ScreenController& StageScene::screen() {
    return t.Get<ScreenController>("UI/Screen");
}

const std::string& StageScene::Shown() {
    return t.Get<eng::Text>("UI/SerifArea/Text").text();
}

bool StageScene::WindowOpen() {
    return t.Object("UI/SerifArea").activeSelf();
}

// Messages whose argument is not an int are kept as -1 so that the count and order stay right.
// Arguments 3, none, 5 give {3, -1, 5}; a real -1 looks the same as a missing argument.
std::vector<int> StageScene::Rows(const std::string& target, const std::string& op) {
    std::vector<int> rows;
    for (const auto& m : t.messages()) {
        if (m.target != target || m.op != op) continue;
        const int* row = std::get_if<int>(&m.arg);
        rows.push_back(row ? *row : -1);
    }
    return rows;
}

}  // namespace soramine::test
