// The frame around the chapters as authored in data/: the stage select's rows made from the
// "StageSelectBtn" template and the promotion view made from "JishaAdsView".
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/GameClasses.h"
#include "engine/scene/LayoutSource.h"
#include "engine/scene/MemoryLayoutSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/EngineClasses.h"
#include "engine/ui/Gesture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/QueryManager.h"
#include "services/ads/JishaAdsView.h"
#include "tests/support/TestWorld.h"

namespace soramine {
namespace {

// The game's own scenes and templates, except for scenes the test puts in memory first.
class DataLayouts : public eng::LayoutSource {
public:
    explicit DataLayouts(eng::MemoryLayoutSource& memory)
        : memory_(memory), folder_(std::filesystem::path(SORAMINE_SOURCE_DIR) / "data") {}
    std::optional<std::string> Read(Kind kind, std::string_view name) const override {
        if (auto text = memory_.Read(kind, name)) return text;
        return folder_.Read(kind, name);
    }
    std::string Describe(Kind kind, std::string_view name) const override {
        return memory_.Read(kind, name) ? memory_.Describe(kind, name) : folder_.Describe(kind, name);
    }

private:
    eng::MemoryLayoutSource& memory_;
    eng::FolderLayoutSource folder_;
};

struct FrameWorld {
    eng::TestWorld t;
    FrameWorld() {
        RegisterGameClasses(t->classes());
        eng::RegisterEngineClasses(t->classes());
        t->SetLayoutSource(std::make_shared<DataLayouts>(t.layouts()));
        // Where the rows lead: empty stand-ins, so only the stage select itself is under test.
        for (const char* scene : {"OpeningScene", "Stage1", "Stage2", "TitleScene"})
            t.layouts().Add(eng::LayoutSource::Kind::Scene, scene, R"({"objects": []})");
    }
    void FreshProgress(const std::set<int>& cleared) {
        QueryManager& progress = QueryManager::Instance(t.world());
        ASSERT_TRUE(progress.Open(":memory:"));
        ASSERT_TRUE(progress.CreateTable());
        for (int stage = 1; stage <= 23; ++stage) {
            std::vector<std::string> row{
                std::to_string(stage), "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9"};
            ASSERT_TRUE(progress.InsertSaveData(row));
        }
        for (int stage : cleared)
            ASSERT_TRUE(progress.SetStageClearFlg(stage));
    }
    std::string TextOf(eng::GameObject& row, const char* child) {
        return row.FindChild(child)->GetComponent<eng::Text>()->text();
    }
    void TapObject(eng::GameObject& object) { t.TapAt(eng::gesture::CanvasPointOf(t.world(), object)); }
};

TEST(FrameScenesTest, StageSelectRowsShowWhatCanBePlayed) {
    struct Case {
        const char* name;
        std::set<int> cleared;
        std::set<int> usable;
        int lastNamed;   // titles up to this chapter, "???" and the lock after it
        int tapChapter;  // a row to tap, and the scene it must lead to
        const char* leadsTo;
        int lockedChapter;  // a row whose tap must lead nowhere
    };
    const Case cases[] = {
        {"fresh install", {}, {1}, 3, 1, "Stage1", 2},
        {"chapter 1 cleared", {1}, {1, 2}, 4, 2, "Stage2", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameWorld w;
        w.FreshProgress(c.cleared);
        w.t.LoadScene("StageSelectScene");
        w.t.Step();

        eng::GameObject& contents = w.t.Object("UI/ScrollView/Contents");
        ASSERT_EQ(contents.childCount(), 24u);  // the prologue, then the 23 chapters in order
        EXPECT_EQ(w.TextOf(*contents.child(0), "Title"), "プロローグ");
        for (int stage = 1; stage <= 23; ++stage) {
            SCOPED_TRACE(stage);
            eng::GameObject& row = *contents.child(static_cast<std::size_t>(stage));
            EXPECT_EQ(w.TextOf(row, "StageNo"), (stage < 10 ? "0" : "") + std::to_string(stage) + ".");
            const bool named = stage <= c.lastNamed;
            EXPECT_EQ(w.TextOf(row, "Title") == "???", !named);
            EXPECT_EQ(row.FindChild("anlock")->activeSelf(), !named);
            const bool usable = c.usable.contains(stage);
            EXPECT_EQ(row.GetComponent<eng::Button>()->interactable(), usable);
            // A row that cannot be played shows the grey plate beneath its open plate.
            const float plate = row.FindChild("Plate")->GetComponent<eng::Image>()->stateTint().a;
            EXPECT_FLOAT_EQ(plate, usable ? 1.0f : 0.0f);
        }

        w.TapObject(*contents.child(static_cast<std::size_t>(c.lockedChapter)));
        w.t.Run(1.5);
        EXPECT_EQ(w.t.sceneLoads(), std::vector<std::string>{"StageSelectScene"});
        w.TapObject(*contents.child(static_cast<std::size_t>(c.tapChapter)));
        w.t.Run(1.5);
        EXPECT_EQ(w.t.sceneLoads(), (std::vector<std::string>{"StageSelectScene", c.leadsTo}));
    }
}

TEST(FrameScenesTest, ThePrologueRowReplaysTheOpening) {
    FrameWorld w;
    w.FreshProgress({});
    w.t.LoadScene("StageSelectScene");
    w.t.Step();
    w.TapObject(*w.t.Object("UI/ScrollView/Contents").child(0));
    EXPECT_TRUE(w.t.Object("UI/Blocker").activeInHierarchy());
    w.t.Run(1.5);
    EXPECT_EQ(w.t.sceneLoads(), (std::vector<std::string>{"StageSelectScene", "OpeningScene"}));
}

TEST(FrameScenesTest, ThePromotionTemplateGivesTheViewItsPageAreaAndCloseButton) {
    FrameWorld w;
    w.t.Load(R"({"objects": [{"name": "EventSystem", "components": [{"type": "EventSystem"}]},
                              {"name": "UI", "size": [640, 1120]}]})",
             "TitleScene");
    eng::GameObject& view = w.t->Instantiate("JishaAdsView", w.t->Find("UI"));
    w.t.Step();
    eng::GameObject* close = view.Find("bg/Button");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(view.Find("bg/webivew"), nullptr);
    EXPECT_EQ(view.GetComponent<JishaAdsView>()->webobject.get(), view.Find("bg/webivew"));
    EXPECT_FALSE(close->GetComponent<eng::Button>()->interactable());
    w.TapObject(*close);
    EXPECT_TRUE(view.activeSelf());  // the first second belongs to the page
    w.t.Run(1.1);
    w.TapObject(*close);
    w.t.Step();
    EXPECT_FALSE(view.activeSelf());
}

}  // namespace
}  // namespace soramine
