// One test over the authored content in data/: every scene and template builds in a real world
// with every game class, every sprite a layout names is drawn in data/art/, the stage scenes keep
// the shape the stage play core relies on, and the sheets hold every block the code plays.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "audio/AudioClasses.h"
#include "core/CoreClasses.h"
#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/MessageNames.h"
#include "core/ScreenController.h"
#include "engine/object/ClassInfo.h"
#include "engine/scene/LayoutError.h"
#include "engine/scene/World.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "flow/FlowClasses.h"
#include "minigames/MinigameClasses.h"
#include "progress/ProgressClasses.h"
#include "scenario/CSVReader.h"
#include "scenario/ScenarioClasses.h"
#include "services/ServicesClasses.h"
#include "stages/StageClasses.h"
#include "stages/objects/StageObjectClasses.h"
#include "tests/support/TestWorld.h"
#include "ui/UiClasses.h"

namespace {

namespace fs = std::filesystem;
using soramine::CSVReader;

const fs::path kData = fs::path(SORAMINE_SOURCE_DIR) / "data";

void RegisterEveryGameClass(eng::ClassRegistry& registry) {
    soramine::RegisterCoreClasses(registry);
    soramine::RegisterScenarioClasses(registry);
    soramine::RegisterProgressClasses(registry);
    soramine::RegisterFlowClasses(registry);
    soramine::RegisterAudioClasses(registry);
    soramine::RegisterUiClasses(registry);
    soramine::RegisterServicesClasses(registry);
    soramine::RegisterStageClasses(registry);
    soramine::RegisterStageObjectClasses(registry);
    soramine::RegisterMinigameClasses(registry);
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The layout names of data/<folder>/*.json, sorted.
std::vector<std::string> LayoutNames(const char* folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kData / folder)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

nlohmann::json ReadLayout(const char* folder, const std::string& name) {
    return nlohmann::json::parse(ReadFile(kData / folder / (name + ".json")));
}

bool IsGroupTemplate(const nlohmann::json& layout) {
    return layout.is_object() && layout.contains("objects") && !layout.contains("name");
}

CSVReader::Table Sheet(const std::string& name) {
    const fs::path file = kData / "sheets" / (name + ".csv");
    return fs::exists(file) ? CSVReader::ParseCSV(ReadFile(file)) : CSVReader::Table{};
}

bool HasSheet(const std::string& name) {
    return fs::exists(kData / "sheets" / (name + ".csv"));
}

// A world that builds layouts from data/ with every game class known.
struct DataWorld {
    eng::TestWorld t{kData};
    DataWorld() { RegisterEveryGameClass(t->classes()); }
};

bool Builds(DataWorld& w, const std::string& scene) {
    try {
        w.t.LoadScene(scene);
        return true;
    } catch (const eng::LayoutError&) {
        return false;
    }
}

soramine::GameController* ControllerOf(DataWorld& w) {
    eng::GameObject* object = w.t->FindPath("Controller/GameController");
    return object ? object->GetComponent<soramine::GameController>() : nullptr;
}

TEST(DataTest, EverySceneAndTemplateBuildsWithEveryReferenceResolved) {
    const std::vector<std::string> scenes = LayoutNames("scenes");
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        DataWorld w;
        try {
            w.t.LoadScene(scene);
        } catch (const eng::LayoutError& e) {
            ADD_FAILURE() << "scene " << scene << ": " << e.what();
            continue;
        }
        EXPECT_EQ(w.t->activeSceneName(), scene);
        EXPECT_FALSE(w.t->sceneRoots().empty()) << scene;
    }
    // Templates made at run time are checked on their own: a group in a scene of its own, any
    // other one instantiated in an empty scene.
    for (const std::string& name : LayoutNames("templates")) {
        DataWorld w;
        try {
            if (IsGroupTemplate(ReadLayout("templates", name))) {
                w.t.Load(R"({"objects": [{"template": ")" + name + R"("}]})", "Group_" + name);
            } else {
                w.t.Load(R"({"objects": []})", "Empty");
                w.t->Instantiate(name);
            }
        } catch (const eng::LayoutError& e) {
            ADD_FAILURE() << "template " << name << ": " << e.what();
        }
    }
}

// Every label of every layout, shown or not yet, as tall on screen as a reader needs at the
// default window (389 x 680 points): its size and its markup's sizes, times the scale of its
// objects, times the canvas' scale in that window.
TEST(DataTest, EveryLabelIsLegibleAtTheDefaultWindowSize) {
    constexpr float kFloorPixels = 11;
    DataWorld window;
    window.t->input().SetScreenSize(389, 680);
    const float screenScale = window.t->input().scale();

    auto check = [&](eng::World& world, const std::string& layout) {
        std::function<void(const eng::GameObject&, const std::string&)> visit =
            [&](const eng::GameObject& object, const std::string& path) {
                const std::string here = path.empty() ? object.name() : path + "/" + object.name();
                if (const auto* label = object.GetComponent<eng::Text>()) {
                    const eng::Affine m = object.WorldMatrix();
                    const float objectScale = std::hypot(m.c, m.d);  // how tall a unit of its height is
                    float smallest = label->fontSize();
                    for (const eng::TextRun& run : label->runs())
                        smallest = std::min(smallest, run.size);
                    const float pixels = smallest * objectScale * screenScale;
                    EXPECT_GE(pixels, kFloorPixels)
                        << layout << ": " << here << " (size " << smallest << ") is " << pixels << " px tall";
                }
                for (std::size_t i = 0; i < object.childCount(); ++i)
                    visit(*object.child(i), here);
            };
        for (const auto& root : world.sceneRoots())
            visit(*root, "");
    };
    for (const std::string& scene : LayoutNames("scenes")) {
        DataWorld w;
        try {
            w.t.LoadScene(scene);
        } catch (const eng::LayoutError&) {
            continue;  // reported by the loading test
        }
        check(w.t.world(), "scene " + scene);
    }
    for (const std::string& name : LayoutNames("templates")) {
        if (IsGroupTemplate(ReadLayout("templates", name))) continue;  // seen in the scenes
        DataWorld w;
        try {
            w.t.Load(R"({"objects": []})", "Empty");
            w.t->Instantiate(name);
        } catch (const eng::LayoutError&) {
            continue;
        }
        check(w.t.world(), "template " + name);
    }
}

// Sprite names: every string under a key that names a sprite, and every string that starts with
// one of the art folders ("ui/btn_close", "stage1/mini1/base_01"), wherever it stands.
void CollectSprites(const nlohmann::json& node, const std::set<std::string>& artFolders, bool spriteKey,
                    std::set<std::string>& out) {
    if (node.is_string()) {
        const std::string value = node.get<std::string>();
        const std::string first = value.substr(0, value.find('/'));
        if (!value.empty() &&
            (spriteKey || (value.find('/') != std::string::npos && artFolders.count(first))))
            out.insert(value);
    } else if (node.is_array()) {
        for (const auto& item : node)
            CollectSprites(item, artFolders, spriteKey, out);
    } else if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            std::string key = it.key();
            std::transform(key.begin(), key.end(), key.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            if (key == "comment") continue;
            CollectSprites(it.value(), artFolders, key.find("sprite") != std::string::npos, out);
        }
    }
}

TEST(DataTest, EverySpriteALayoutNamesIsDrawn) {
    std::set<std::string> artFolders;
    for (const auto& entry : fs::directory_iterator(kData / "art")) {
        if (entry.is_directory()) artFolders.insert(entry.path().filename().string());
    }
    ASSERT_TRUE(artFolders.count("ui"));
    std::size_t checked = 0;
    for (const char* folder : {"scenes", "templates"}) {
        for (const std::string& name : LayoutNames(folder)) {
            std::set<std::string> sprites;
            CollectSprites(ReadLayout(folder, name), artFolders, false, sprites);
            for (const std::string& sprite : sprites) {
                ++checked;
                EXPECT_TRUE(fs::exists(kData / "art" / (sprite + ".svg")))
                    << folder << "/" << name << ".json names the sprite \"" << sprite
                    << "\", which data/art lacks";
            }
        }
    }
    EXPECT_GT(checked, 0u);
}

// The first row (index) whose column 0 is `label`, and how many rows carry it there.
struct Found {
    int first = -1;
    int count = 0;
};
Found FindLabel(const CSVReader::Table& rows, std::string_view label) {
    Found found;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (CSVReader::Field(rows[i], 0) != label) continue;
        if (found.first < 0) found.first = static_cast<int>(i);
        ++found.count;
    }
    return found;
}

// The end marker of the block starting at `start`, as the dialogue runner reads it; empty if none.
std::string EndMarkerOf(const CSVReader::Table& rows, int start) {
    for (std::size_t i = static_cast<std::size_t>(start); i < rows.size(); ++i) {
        const std::string_view col0 = CSVReader::Field(rows[i], 0);
        for (std::string_view marker : {"終了", "ステージクリア", "バッドエンド", "ミニゲーム1クリア",
                                        "ミニゲーム2クリア", "アフターストーリークリア"}) {
            if (col0 == marker) return std::string(marker);
        }
    }
    return {};
}

TEST(DataTest, ChapterOneSheetsHoldEveryBlockItsCodePlays) {
    struct Block {
        const char* sheet;
        const char* label;
        const char* endsWith;  // "" for any end marker
        const char* playedBy;
    };
    const Block blocks[] = {
        {"OPENING", "ノベル1", "ステージクリア",
         "the opening, as its sheet loads; its clear row loads chapter 1"},
        {"STAGE1", "ノベル1", "終了", "the chapter card's closing"},
        {"STAGE1", "起きる", "終了", "Stage1 when the black cover has faded"},
        {"STAGE1", "パン_入手", "", "Stage1 when the bread is picked up"},
        {"STAGE1", "トースターアップ", "", "Stage1 on the toaster with nothing selected"},
        {"STAGE1", "パン焼く", "ステージクリア",
         "Stage1 on the toaster with the bread; hands over to the dryer"},
        {"STAGE1", "ドア", "", "Stage1.NoDoor"},
        {"STAGE1", "冷蔵庫の写真", "", "Kitchen's fridge photo outside chapter 2"},
        {"STAGE1", "アフターストーリー", "アフターストーリークリア", "the memory card of the after story"},
    };
    for (const Block& block : blocks) {
        const CSVReader::Table rows = Sheet(block.sheet);
        const Found found = FindLabel(rows, block.label);
        ASSERT_EQ(found.count, 1) << block.sheet << " must carry \"" << block.label << "\" once ("
                                  << block.playedBy << ")";
        const std::string end = EndMarkerOf(rows, found.first);
        EXPECT_FALSE(end.empty()) << block.sheet << " \"" << block.label << "\" has no end marker";
        if (*block.endsWith) {
            EXPECT_EQ(end, block.endsWith) << block.sheet << " \"" << block.label << "\"";
        }
    }
    // The hint window of chapter 1 reads three labels by prefix, each with five rows after it.
    const CSVReader::Table hints = Sheet("HINT");
    for (const char* label : {"STAGE1-ヒント1", "STAGE1-ヒント2", "STAGE1-答え1"}) {
        const Found found = FindLabel(hints, label);
        ASSERT_GE(found.first, 0) << "HINT lacks " << label;
        EXPECT_GE(hints.size(), static_cast<std::size_t>(found.first) + 6)
            << label << " needs five rows after it";
        EXPECT_FALSE(CSVReader::Field(hints, static_cast<std::size_t>(found.first), 1).empty()) << label;
    }
}

// The labels a script class's source asks the dialogue runner for by name (Serif("…"),
// SerifShow("…")). One class per source file, named after it, wherever it lives in the script
// folders; the stage controller's own first block is the rule in the test below.
std::set<std::string> LabelsPlayedBy(const std::string& className) {
    static const std::regex kCall(R"re(\bSerif(?:Show)?\(\s*"([^"]+)"\s*\))re");
    std::set<std::string> labels;
    const fs::path root(SORAMINE_SOURCE_DIR);
    for (const char* folder : {"flow", "stages", "minigames"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().filename() != className + ".cpp") continue;
            const std::string source = ReadFile(entry.path());
            for (std::sregex_iterator it(source.begin(), source.end(), kCall), end; it != end; ++it)
                labels.insert((*it)[1].str());
        }
    }
    return labels;
}

void CollectClassNames(const eng::GameObject& object, std::set<std::string>& out) {
    for (const auto& component : object.components())
        out.insert(component->className());
    for (const auto& child : object.children())
        CollectClassNames(*child, out);
}

// Every block the code asks a scene's sheet for is there, once, with an end marker: the first
// block its controller plays (after the chapter card, or at once in the opening and the ending)
// and every label the scene's own scripts name. A missing one would leave the player stuck.
TEST(DataTest, EveryBlockTheCodeAsksForIsInItsSheet) {
    int checked = 0;
    for (const std::string& scene : LayoutNames("scenes")) {
        DataWorld w;
        try {
            w.t.LoadScene(scene);
            w.t.Step();  // the controller's start settles the stage name and the chapter card
        } catch (const eng::LayoutError&) {
            continue;  // reported by the loading test
        }
        eng::GameObject* controllerObject = w.t->FindPath("Controller/GameController");
        auto* controller =
            controllerObject ? controllerObject->GetComponent<soramine::GameController>() : nullptr;
        // A chapter not written yet has no sheet at all and plays nothing from one.
        if (!controller || !HasSheet(controller->StageName)) continue;
        SCOPED_TRACE(scene);

        std::set<std::string> asked;
        if (scene == "OpeningScene" || scene == "EndingScene") {
            asked.insert("ノベル1");
        } else if (controller->ChapterWindow) {
            asked.insert(controller->isChapterHide ? "ミニスタートノベル1" : "ノベル1");
        }
        std::set<std::string> classes;
        for (const auto& root : w.t->sceneRoots())
            CollectClassNames(*root, classes);
        for (const std::string& name : classes) {
            const std::set<std::string> labels = LabelsPlayedBy(name);
            asked.insert(labels.begin(), labels.end());
        }

        const CSVReader::Table rows = Sheet(controller->StageName);
        for (const std::string& label : asked) {
            ++checked;
            const Found found = FindLabel(rows, label);
            EXPECT_EQ(found.count, 1) << controller->StageName << " must carry \"" << label << "\" once";
            if (found.count > 0) {
                EXPECT_FALSE(EndMarkerOf(rows, found.first).empty())
                    << controller->StageName << " \"" << label << "\" has no end marker";
            }
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(DataTest, ChaptersTwoToFourSheetsHoldEveryBlockAndEventTheirCodePlays) {
    struct Block {
        const char* sheet;
        const char* label;
        const char* endsWith;  // "" for any end marker
        const char* event;     // an event one of its rows must name, or ""
        bool nextRow;          // that event acts at the next shown row: a text row must follow it
    };
    const Block blocks[] = {
        {"STAGE2", "ノベル1", "終了", "Send_Jite", true},
        {"STAGE2", "自転車の鍵", "終了", "Room_move", false},
        {"STAGE2", "冷蔵庫の写真_入手", "終了", "", false},
        {"STAGE2", "玄関の写真_入手", "終了", "", false},
        {"STAGE2", "合成写真_入手", "終了", "Send_Jite", true},
        {"STAGE2", "冷蔵庫の写真_アイテムアップ", "終了", "", false},
        {"STAGE2", "玄関の写真_アイテムアップ", "終了", "", false},
        {"STAGE2", "合成写真_アイテムアップ", "終了", "", false},
        {"STAGE2", "自転車解錠", "ステージクリア", "", false},
        {"STAGE2", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE3", "ノベル1", "終了", "", false},
        {"STAGE3", "ミニスタートノベル1", "終了", "SendPhoneUp", false},
        {"STAGE3", "問題スタート", "終了", "SendStart", false},
        {"STAGE3", "飴玉正解", "ステージクリア", "", false},
        {"STAGE3", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE4", "ノベル1", "終了", "", false},
        {"STAGE4", "ミニスタートノベル1", "終了", "", false},
        {"STAGE4", "メモ発見", "終了", "", false},
        {"STAGE4", "時計セット", "ステージクリア", "", false},
        {"STAGE4", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE5", "ノベル1", "終了", "Sendalerm", true},
        {"STAGE5", "リモコン_入手", "終了", "", false},
        {"STAGE5", "リモコン_アイテムアップ", "終了", "", false},
        {"STAGE5", "電池_入手", "終了", "", false},
        {"STAGE5", "電池_アイテムアップ", "終了", "", false},
        {"STAGE5", "リモコン裏面", "終了", "", false},
        {"STAGE5", "電池セット", "終了", "", false},
        {"STAGE5", "リモコン操作", "ステージクリア", "", false},
        {"STAGE5", "ミニゲーム", "終了", "", false},
        {"STAGE5", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE6", "ノベル1", "終了", "Sendmove", false},
        {"STAGE6", "ミニスタートノベル1", "終了", "Sendmove", true},
        {"STAGE6", "荷物確認", "終了", "SendDial", false},
        {"STAGE6", "開かない", "終了", "", false},
        {"STAGE6", "ポストクリア", "ステージクリア", "", false},
        {"STAGE6", "部屋移動NO", "終了", "", false},
        {"STAGE6", "駐車場移動NO", "終了", "", false},
        {"STAGE6", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE7", "ノベル1", "終了", "SendShowMove", false},
        {"STAGE7", "ゴミロッククリア", "終了", "SendLockClose", false},
        {"STAGE7", "ゴミロッククリア", "終了", "SendShowMove", false},
        {"STAGE7", "ゴミ捨てる", "ステージクリア", "", false},
        {"STAGE7", "ゴミ持ってこよう", "終了", "SendLockClose", false},
        {"STAGE7", "gomi_アイテムアップ", "終了", "", false},
        {"STAGE7", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE11", "ノベル1", "終了", "SendUP", true},
        {"STAGE11", "薬入手", "終了", "SendStart", false},
        {"STAGE11", "薬_アイテムアップ", "終了", "", false},
        {"STAGE11", "薬並べ替え成功", "ステージクリア", "", false},
        {"STAGE11", "薬並べ替え失敗", "終了", "SendYarinaoshi", false},
        {"STAGE11", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE13", "ノベル1", "終了", "SendMove", false},
        {"STAGE13", "家に移動", "終了", "", false},
        {"STAGE13", "宅配確認", "終了", "", false},
        {"STAGE13", "暗証番号確認", "終了", "SendPhone", false},
        {"STAGE13", "箱オープン", "ステージクリア", "", false},
        {"STAGE13", "ミニスタートノベル1", "終了", "SendSerifEnd", false},
        {"STAGE13", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE14", "ノベル1", "終了", "Sendalerm", true},
        {"STAGE14", "ノベル1", "終了", "LocationMove", false},
        {"STAGE14", "ノベル1", "終了", "SendTaiyaoff", false},
        {"STAGE14", "空気抜け", "終了", "", false},
        {"STAGE14", "カード入手", "終了", "", false},
        {"STAGE14", "CardUp_アイテムアップ", "終了", "", false},
        {"STAGE14", "CardUp使用", "終了", "", false},
        {"STAGE14", "BOXオープン", "ステージクリア", "", false},
        {"STAGE14", "ドア", "終了", "", false},
        {"STAGE14", "段ボール開く", "終了", "SendOpen", false},
        {"STAGE14", "CDOK", "ステージクリア", "SendClose", true},
        {"STAGE14", "CDNG", "終了", "SendNg", false},
        {"STAGE14", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE12", "ノベル1", "終了", "", false},
        {"STAGE12", "引き出しロック", "終了", "", false},
        {"STAGE12", "ロック解除", "終了", "", false},
        {"STAGE12", "雑誌入手", "ステージクリア", "", false},
        {"STAGE12", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE9", "ノベル1", "終了", "", false},
        {"STAGE9", "poket発見", "終了", "", false},
        {"STAGE9", "poket_入手", "終了", "", false},
        {"STAGE9", "poket_アイテムアップ", "終了", "", false},
        {"STAGE9", "箱open", "終了", "", false},
        {"STAGE9", "key_入手", "ステージクリア", "SendKagi", true},
        {"STAGE9", "key_入手", "ステージクリア", "SendKutu", true},
        {"STAGE9", "key_アイテムアップ", "終了", "", false},
        {"STAGE9", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE8", "ノベル1", "終了", "Sendalerm", true},
        {"STAGE8", "senzai_入手", "終了", "", false},
        {"STAGE8", "soft_入手", "終了", "", false},
        {"STAGE8", "senzai_アイテムアップ", "終了", "", false},
        {"STAGE8", "soft_アイテムアップ", "終了", "", false},
        {"STAGE8", "洗剤と柔軟剤", "終了", "", false},
        {"STAGE8", "洗剤使用", "終了", "", false},
        {"STAGE8", "柔軟剤使用", "終了", "", false},
        {"STAGE8", "設定スタート", "終了", "", false},
        {"STAGE8", "洗濯機クリア", "ステージクリア", "", false},
        {"STAGE8", "ミニゲームクリア", "終了", "SendSentaku", true},
        {"STAGE8", "ミニゲームクリア", "終了", "SendEndevent", false},
        {"STAGE8", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE10", "ノベル1", "終了", "SendMove", true},
        {"STAGE10", "ノベル1", "終了", "SendPc", false},
        {"STAGE10", "ロック解除", "ステージクリア", "", false},
        {"STAGE10", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE16", "ノベル1", "終了", "", false},
        {"STAGE16", "水布巾入手", "終了", "", false},
        {"STAGE16", "cloth_アイテムアップ", "終了", "", false},
        {"STAGE16", "cloth2_アイテムアップ", "終了", "", false},
        {"STAGE16", "布巾濡れてない", "終了", "", false},
        {"STAGE16", "布巾なし壁", "終了", "", false},
        {"STAGE16", "汚れた花瓶入手", "終了", "", false},
        {"STAGE16", "flower17_1_アイテムアップ", "終了", "", false},
        {"STAGE16", "花瓶清掃", "終了", "", false},
        {"STAGE16", "flower17_2_アイテムアップ", "終了", "", false},
        {"STAGE16", "花瓶場所", "終了", "", false},
        {"STAGE16", "花瓶セット", "終了", "", false},
        {"STAGE16", "掃除終了", "ステージクリア", "", false},
        {"STAGE16", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE19", "ノベル1", "終了", "", false},
        {"STAGE19", "鍵正解", "終了", "", false},
        {"STAGE19", "箱クリック", "ステージクリア", "", false},
        {"STAGE19", "ミニゲーム", "終了", "SendCall", false},
        {"STAGE19", "冷蔵庫の写真", "終了", "", false},
        {"STAGE19", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE18", "ノベル1", "終了", "", false},
        {"STAGE18", "絵の具入手", "終了", "", false},
        {"STAGE18", "paints_アイテムアップ", "終了", "", false},
        {"STAGE18", "picture正解", "ステージクリア", "", false},
        {"STAGE18", "冷蔵庫の写真", "終了", "", false},
        {"STAGE18", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE17", "ノベル1", "終了", "", false},
        {"STAGE17", "kitchen_memo入手", "終了", "", false},
        {"STAGE17", "kitchen_memo_アイテムアップ", "終了", "", false},
        {"STAGE17", "yellow入手", "終了", "", false},
        {"STAGE17", "pink入手", "終了", "", false},
        {"STAGE17", "blue入手", "終了", "", false},
        {"STAGE17", "black入手", "終了", "", false},
        {"STAGE17", "yellow_アイテムアップ", "終了", "", false},
        {"STAGE17", "pink_アイテムアップ", "終了", "", false},
        {"STAGE17", "blue_アイテムアップ", "終了", "", false},
        {"STAGE17", "black_アイテムアップ", "終了", "", false},
        {"STAGE17", "Allインク切れ", "終了", "", false},
        {"STAGE17", "黄色インクSuccess", "終了", "", false},
        {"STAGE17", "ピンクインクSuccess", "終了", "", false},
        {"STAGE17", "青インクSuccess", "終了", "", false},
        {"STAGE17", "黒インクSuccess", "終了", "", false},
        {"STAGE17", "印刷開始", "終了", "", false},
        {"STAGE17", "印刷完了", "ステージクリア", "", false},
        {"STAGE17", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE23", "ノベル1", "終了", "Send02", true},
        {"ENDING", "ノベル1", "終了", "Send01", true},
        {"ENDING", "ノベル1", "終了", "SendKirikae", false},
        {"ENDING", "ノベル2", "ステージクリア", "", false},
        {"STAGE22", "ノベル1", "終了", "SendCall", true},
        {"STAGE22", "ノベル1", "終了", "SendPhonShow", true},
        {"STAGE22", "ノベル1", "終了", "SendCount", false},
        {"STAGE22", "間違い", "終了", "SendReset", false},
        {"STAGE22", "ミニスタートノベル1", "終了", "Sendbgblack", false},
        {"STAGE22", "ミニスタートノベル1", "終了", "SendItemOn", false},
        {"STAGE22", "スタート", "終了", "", false},
        {"STAGE22", "ドレス解錠", "ステージクリア", "", false},
        {"STAGE22", "冷蔵庫の写真", "終了", "", false},
        {"STAGE22", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE21", "ノベル1", "終了", "", false},
        {"STAGE21", "woman", "終了", "", false},
        {"STAGE21", "CDOK", "ステージクリア", "", false},
        {"STAGE21", "CDNG", "終了", "SendNg", false},
        {"STAGE21", "spring_photo_アイテムアップ", "終了", "", false},
        {"STAGE21", "summer_photo_アイテムアップ", "終了", "", false},
        {"STAGE21", "autumn_photo_アイテムアップ", "終了", "", false},
        {"STAGE21", "winter_photo_アイテムアップ", "終了", "", false},
        {"STAGE21", "冷蔵庫の写真", "終了", "", false},
        {"STAGE21", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE15", "ノベル1", "終了", "", false},
        {"STAGE15", "カメラ_入手", "終了", "", false},
        {"STAGE15", "camera_アイテムアップ", "終了", "", false},
        {"STAGE15", "バッテリー_入手", "終了", "", false},
        {"STAGE15", "battery_アイテムアップ", "終了", "", false},
        {"STAGE15", "充電なし", "終了", "", false},
        {"STAGE15", "バッテリー装着", "終了", "Sendfadeout", false},
        {"STAGE15", "充電完了", "終了", "", false},
        {"STAGE15", "バッテリー２_入手", "終了", "", false},
        {"STAGE15", "battery2_アイテムアップ", "終了", "", false},
        {"STAGE15", "カメラ完成", "ステージクリア", "", false},
        {"STAGE15", "アフターストーリー", "アフターストーリークリア", "", false},
        {"STAGE20", "ノベル1", "終了", "", false},
        {"STAGE20", "PCView", "終了", "", false},
        {"STAGE20", "PCView2", "終了", "", false},
        {"STAGE20", "購入完了", "ステージクリア", "", false},
        {"STAGE20", "ミニゲーム", "終了", "", false},
        {"STAGE20", "冷蔵庫の写真", "終了", "", false},
        {"STAGE20", "アフターストーリー", "アフターストーリークリア", "", false},
    };
    for (const Block& block : blocks) {
        SCOPED_TRACE(std::string(block.sheet) + " " + block.label);
        const CSVReader::Table rows = Sheet(block.sheet);
        const Found found = FindLabel(rows, block.label);
        ASSERT_EQ(found.count, 1);
        EXPECT_EQ(EndMarkerOf(rows, found.first), block.endsWith);
        if (!*block.event) continue;
        const std::string wanted = std::string("event:") + block.event;
        bool named = false;
        for (auto i = static_cast<std::size_t>(found.first); i < rows.size(); ++i) {
            const std::string marker = EndMarkerOf(rows, static_cast<int>(i));
            if (!marker.empty() && CSVReader::Field(rows[i], 0) == marker) break;  // the block's end
            if (CSVReader::Field(rows[i], 5) != wanted) continue;
            named = true;
            if (block.nextRow) {
                ASSERT_LT(i + 1, rows.size());
                EXPECT_FALSE(CSVReader::Field(rows[i + 1], 6).empty())
                    << wanted << " needs a text row after it";
            }
        }
        EXPECT_TRUE(named) << "no row names " << wanted;
    }
    // The hint window of every chapter reads three labels, each with five rows after it.
    const CSVReader::Table hints = Sheet("HINT");
    for (int stage = 2; stage <= 4; ++stage) {
        for (const char* suffix : {"-ヒント1", "-ヒント2", "-答え1"}) {
            const std::string label = "STAGE" + std::to_string(stage) + suffix;
            const Found found = FindLabel(hints, label);
            ASSERT_EQ(found.count, 1) << "HINT lacks " << label;
            EXPECT_GE(hints.size(), static_cast<std::size_t>(found.first) + 6) << label;
        }
    }
}

// Blocks the code replaces while their first line shows, and one-line remarks: a second row would
// be lost (or read out of place).
TEST(DataTest, BlocksTheCodeCutsShortHoldOneRow) {
    const std::pair<const char*, const char*> blocks[] = {
        {"STAGE5", "電池セット"},  {"STAGE8", "洗剤使用"},  {"STAGE8", "柔軟剤使用"},
        {"STAGE16", "花瓶セット"}, {"STAGE16", "花瓶場所"}, {"STAGE16", "布巾濡れてない"},
        {"STAGE16", "布巾なし壁"},
    };
    for (const auto& [sheet, label] : blocks) {
        SCOPED_TRACE(std::string(sheet) + " " + label);
        const CSVReader::Table rows = Sheet(sheet);
        const Found found = FindLabel(rows, label);
        ASSERT_EQ(found.count, 1);
        const auto next = static_cast<std::size_t>(found.first) + 1;
        ASSERT_LT(next, rows.size());
        EXPECT_EQ(CSVReader::Field(rows[next], 0), EndMarkerOf(rows, found.first)) << "more than one row";
    }
}

// What the stage play core assumes of a stage scene and nothing checks while it loads: view i is
// the child "Screen_0" + (i + 1) of the view navigation; every bar icon has its close-up and its
// description block; the chapter's script object exists wherever the chapter's sheet is played.
TEST(DataTest, StageScenesKeepTheShapeTheCoreReliesOn) {
    int stageScenes = 0;
    for (const std::string& scene : LayoutNames("scenes")) {
        DataWorld w;
        if (!Builds(w, scene)) continue;  // reported by the loading test
        soramine::GameController* controller = ControllerOf(w);
        if (!controller) continue;
        ++stageScenes;
        SCOPED_TRACE(scene);

        eng::GameObject* screenObject = w.t->FindPath("UI/Screen");
        auto* screen = screenObject ? screenObject->GetComponent<soramine::ScreenController>() : nullptr;
        ASSERT_NE(screen, nullptr) << "no view navigation at UI/Screen";
        ASSERT_FALSE(screen->settings.empty()) << "no views";
        for (std::size_t i = 0; i < screen->settings.size(); ++i) {
            const eng::GameObject* view = screen->settings[i].obj.get();
            ASSERT_NE(view, nullptr) << "view " << i;
            EXPECT_EQ(view->name(), "Screen_0" + std::to_string(i + 1)) << "view " << i;
            EXPECT_EQ(view->parent(), screenObject) << "view " << i << " must be a child of UI/Screen";
        }
        if (scene.find("Mini") != std::string::npos) {
            EXPECT_GE(screen->settings.size(), 8u) << "a mini-game plays in view 7";
        }

        const std::string stageName = controller->StageName;
        const bool mini = scene.find("Mini") != std::string::npos;
        const bool after = scene.find("After") != std::string::npos;
        if (HasSheet(stageName) && !after) {
            const std::string script = mini ? stageName + "_MINI1" : stageName;
            EXPECT_NE(w.t->FindPath(script), nullptr) << "the chapter's script object " << script;
        }
        if (after) {
            EXPECT_TRUE(w.t->FindPath("UI/MemoryView")) << "the after story needs its memory card";
        }
        // The menu writes its chapter number only up to 9: later scenes give it, or the menu says 01.
        if (controller->StageNo >= 10 && !after) {
            eng::GameObject* number = w.t->FindPath("UI/MenuWindow/chanpter/No");
            auto* label = number ? number->GetComponent<eng::Text>() : nullptr;
            ASSERT_NE(label, nullptr) << "the menu's chapter number";
            EXPECT_EQ(label->text(), std::to_string(controller->StageNo)) << "the menu's chapter number";
        }

        eng::GameObject* hidden = w.t->FindPath("Hiddenbox");
        eng::GameObject* upWindow = w.t->FindPath("UI/UpWindow");
        ASSERT_NE(upWindow, nullptr);
        for (const std::string& fixed : {std::string("bg"), std::string("closebtn")})
            EXPECT_NE(upWindow->FindChild(fixed), nullptr) << "UI/UpWindow/" << fixed;
        if (!hidden) continue;
        const CSVReader::Table sheet = Sheet(stageName);
        for (const auto& icon : hidden->children()) {
            EXPECT_NE(upWindow->FindChild(icon->name() + "_item"), nullptr)
                << "close-up of the item " << icon->name();
            if (HasSheet(stageName)) {
                EXPECT_EQ(FindLabel(sheet, icon->name() + "_アイテムアップ").count, 1)
                    << stageName << " lacks the description block of " << icon->name();
            }
        }
    }
    EXPECT_GT(stageScenes, 0);
}

// Every name a chapter asks for by name: the operations of its scenes' bindings, the "event:" rows
// of its sheet, and what the stage play core sends to the chapter's script. A message to an object
// without that operation does nothing and says nothing, so each name must be an operation of some
// class that a scene of that chapter contains. A chapter is the StageName of a scene's controller
// (a scene without one is a chapter of its own); the after-story scene plays every chapter's after
// story, so its classes count for every chapter whose sheet has one.
namespace chapters {

struct Asked {
    std::string name;
    std::string where;
};

struct Chapter {
    std::set<std::string> classes;  // by name: each world has its own class registry
    std::vector<Asked> asked;
};

void CollectClasses(const eng::GameObject& object, std::set<std::string>& out) {
    for (const auto& component : object.components())
        out.insert(component->classInfo().name());
    for (const auto& child : object.children())
        CollectClasses(*child, out);
}

// Bindings are {"target": path, "op": name, "arg": ...} wherever they stand, in the scene or in a
// template it builds.
void CollectBindings(const nlohmann::json& node, const std::string& where,
                     std::set<std::string>& templatesRead, std::vector<Asked>& out) {
    if (node.is_array()) {
        for (const auto& item : node)
            CollectBindings(item, where, templatesRead, out);
        return;
    }
    if (!node.is_object()) return;
    if (node.contains("target") && node.contains("op") && node["op"].is_string())
        out.push_back({node["op"].get<std::string>(), where});
    if (node.contains("template") && node["template"].is_string()) {
        const std::string name = node["template"].get<std::string>();
        if (templatesRead.insert(name).second && fs::exists(kData / "templates" / (name + ".json")))
            CollectBindings(ReadLayout("templates", name), "template " + name, templatesRead, out);
    }
    for (const auto& [key, value] : node.items())
        CollectBindings(value, where, templatesRead, out);
}

bool SheetHas(const CSVReader::Table& sheet, std::string_view label) {
    for (const auto& row : sheet) {
        if (!row.empty() && row[0] == label) return true;
    }
    return false;
}

}  // namespace chapters

TEST(DataTest, EveryOperationAChapterNamesHasAReceiverInItsScenes) {
    using chapters::Asked;
    std::map<std::string, chapters::Chapter> byChapter;
    std::set<std::string> afterStoryClasses;
    for (const std::string& scene : LayoutNames("scenes")) {
        DataWorld w;
        if (!Builds(w, scene)) continue;  // reported by the loading test
        soramine::GameController* controller = ControllerOf(w);
        const std::string chapterName = controller ? controller->StageName : scene;
        chapters::Chapter& chapter = byChapter[chapterName];
        std::set<std::string> classes;
        for (const auto& root : w.t->sceneRoots())
            chapters::CollectClasses(*root, classes);
        for (const auto& root : w.t->persistentRoots())
            chapters::CollectClasses(*root, classes);
        chapter.classes.insert(classes.begin(), classes.end());
        if (scene.find("After") != std::string::npos)
            afterStoryClasses.insert(classes.begin(), classes.end());

        std::set<std::string> templatesRead;
        chapters::CollectBindings(ReadLayout("scenes", scene), "scene " + scene, templatesRead,
                                  chapter.asked);
    }
    ASSERT_TRUE(byChapter.count("STAGE1"));

    for (auto& [name, chapter] : byChapter) {
        if (!HasSheet(name)) continue;
        const CSVReader::Table sheet = Sheet(name);
        for (std::size_t row = 0; row < sheet.size(); ++row) {
            for (const std::string& field : sheet[row]) {
                if (field.starts_with("event:"))
                    chapter.asked.push_back({field.substr(6), name + ".csv row " + std::to_string(row + 1)});
            }
        }
        // What the stage play core sends to the script of every chapter that plays a sheet. The
        // opening is no chapter: its script takes no row messages and its clear goes through the
        // controller.
        if (!name.starts_with("STAGE")) continue;
        for (std::string_view sent : {soramine::msg::SerifShowFinishrow, soramine::msg::SerifShowNowrow,
                                      soramine::msg::TranceMoveComplete})
            chapter.asked.push_back({std::string(sent), "the stage play core"});
        // Only a clear row sends it (chapter 23 ends in the ending scene, with none).
        if (chapters::SheetHas(sheet, "ステージクリア"))
            chapter.asked.push_back({std::string(soramine::msg::EscapeClearEvent), "the stage play core"});
        if (chapters::SheetHas(sheet, "アフターストーリー")) {
            chapter.classes.insert(afterStoryClasses.begin(), afterStoryClasses.end());
            for (std::string_view sent : {soramine::msg::AfterClearEvent, soramine::msg::ShowNotification})
                chapter.asked.push_back({std::string(sent), "the after story"});
        }
    }

    DataWorld registry;
    for (const auto& [name, chapter] : byChapter) {
        for (const Asked& asked : chapter.asked) {
            const bool received =
                std::any_of(chapter.classes.begin(), chapter.classes.end(), [&](const std::string& c) {
                    const eng::ClassInfo* info = registry.t->classes().Find(c);
                    return info && info->FindOperation(asked.name);
                });
            EXPECT_TRUE(received) << name << ": \"" << asked.name << "\" (" << asked.where
                                  << ") is no operation of any class in the chapter's scenes";
        }
    }
}

}  // namespace
