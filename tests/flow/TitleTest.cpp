/*
 * Checks the title screen and the stage select: which scene each leads to, what saved flags and
 * cleared chapters change on them, and how they recover when the next scene does not exist.
 * TitleWorld registers bare scenes as destinations; SelectWorld builds on it by setting the
 * progress and loading the select screen. Flags and progress are set before the screen is loaded,
 * because that is when they have to count. Tests then tap, let time pass and compare the list of
 * loaded scenes.
 */
#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/MainController.h"
#include "flow/StageSelect.h"
#include "flow/Title.h"
#include "progress/QueryManager.h"
#include "tests/flow/AppFlowWorld.h"

namespace soramine::appflowtest {
namespace {

// The normal picture is active while the clear picture and the start button are not, so the Title
// script has to do the switching. The button's click calls GameStart on the object named "Title".
const nlohmann::json kTitleScene = nlohmann::json::parse(R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"name": "She", "size": [400, 600], "components": [{"type": "Image", "sprite": "title/she_0"}]},
    {"name": "SheClear", "active": false, "size": [400, 600], "components": [{"type": "Image", "sprite": "title/she_clear_0"}]},
    {"name": "StartBtn", "active": false, "position": [0, -400], "size": [300, 100],
     "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": "Title", "op": "GameStart"}]}]},
    {"name": "Title", "components": [{"type": "Title", "She": "She", "SheClearObj": "SheClear",
        "Shes": ["title/she_0", "title/she_1", "title/she_2", "title/she_3"],
        "ShesClear": ["title/she_clear_0", "title/she_clear_1", "title/she_clear_2", "title/she_clear_3"],
        "StartBtn": "StartBtn"}]}]})");

const nlohmann::json kEmpty = nlohmann::json::parse(R"({"objects": [{"name": "Marker"}]})");

// A world in which the usual destinations exist. A chapter left out of this list, such as 7,
// counts as one without a scene.
struct TitleWorld {
    explicit TitleWorld(const std::filesystem::path& folder) : w(folder) {
        for (const char* scene : {"OpeningScene", "StageSelectScene", "Stage1", "Stage4_Mini1", "Stage5",
                                  "TitleScene", "EndingScene"})
            w.AddScene(scene, kEmpty);
        w.LendPack();
    }
    AppFlowWorld w;
};

TEST(TitleTest, StartLeadsToTheOpeningUntilItHasBeenShownThenToTheStageSelect) {
    struct Case {
        bool openingSeen;
        const char* next;
    };
    for (const Case& c : {Case{false, "OpeningScene"}, Case{true, "StageSelectScene"}}) {
        SCOPED_TRACE(c.next);
        eng::test::TempDir dir;
        TitleWorld tw(dir.path());
        // The same flag the opening stores when it is shown.
        if (c.openingSeen) tw.w.settings().SetInt("OPENNINGSAVE", 1);
        tw.w.world().CreateObject("AFTERSTORY");
        // Kept across loads on purpose: the object would survive the change of scene by itself, so
        // its absence after one frame shows that the title removed it.
        tw.w.world().DontDestroyOnLoad(tw.w.world().Find("AFTERSTORY"));
        tw.w.Load("TitleScene", kTitleScene);
        tw.w.t.Step();
        EXPECT_EQ(tw.w.world().Find("AFTERSTORY"), nullptr);

        // The button appears about one second in: not yet after 0.9 s, but there after 1.1 s.
        tw.w.t.Run(0.9);
        EXPECT_FALSE(tw.w.world().FindPath("StartBtn")->activeSelf());
        tw.w.t.Run(0.2);
        ASSERT_TRUE(tw.w.world().FindPath("StartBtn")->activeSelf());
        tw.w.t.Tap("StartBtn");
        tw.w.t.Tap("StartBtn");  // unusable after the first press
        EXPECT_FALSE(tw.w.t.Get<eng::Button>("StartBtn").interactable());
        tw.w.t.Run(1.2);
        // The whole list is compared, so a second load caused by the second tap would fail the
        // test.
        EXPECT_EQ(tw.w.t.sceneLoads(), (std::vector<std::string>{"TitleScene", c.next}));
    }
}

TEST(TitleTest, AStartWithoutItsSceneGivesTheStartButtonBack) {
    eng::test::TempDir dir;
    // Built without TitleWorld, which would register the opening that has to be absent here.
    AppFlowWorld w(dir.path());
    w.AddScene("TitleScene", kEmpty);  // and no opening
    w.LendPack();
    w.Load("TitleScene", kTitleScene);
    w.t.Run(1.2);
    w.t.Tap("StartBtn");
    EXPECT_FALSE(w.t.Get<eng::Button>("StartBtn").interactable());
    // A failed change takes longer than a good one, as the screen goes dark and comes back before
    // the button is returned.
    w.t.Run(2.2);
    EXPECT_TRUE(w.t.Get<eng::Button>("StartBtn").interactable());
    EXPECT_TRUE(w.t.Logged("シーンがありません: OpeningScene"));
    // Without this, the log line of the first press would satisfy the check on the second.
    w.t.ClearRecords();
    w.t.Tap("StartBtn");
    w.t.Run(2.2);
    EXPECT_TRUE(w.t.Logged("シーンがありません: OpeningScene")) << "a second press tries again";
}

TEST(TitleTest, PicturesAnimateEvery015sFromTheSecondSetOnceTheEndingWasSeen) {
    struct Case {
        bool endingSeen;
        const char* shown;
        const char* hidden;
        const char* frames;
    };
    for (const Case& c :
         {Case{false, "She", "SheClear", "title/she_"}, Case{true, "SheClear", "She", "title/she_clear_"}}) {
        SCOPED_TRACE(c.shown);
        eng::test::TempDir dir;
        TitleWorld tw(dir.path());
        // Nothing is stored in the other case, so a missing flag has to count as an ending not yet
        // seen.
        if (c.endingSeen) tw.w.settings().SetInt("ENDINGSAVE", 1);
        tw.w.AddSoundPacks({"kalvet_title"}, {"keyboard1"});
        tw.w.Load("TitleScene", kTitleScene);
        tw.w.t.Step();
        EXPECT_TRUE(tw.w.t.Get<Title>("Title").isEnding == c.endingSeen);
        EXPECT_TRUE(tw.w.world().FindPath(c.shown)->activeSelf());
        EXPECT_FALSE(tw.w.world().FindPath(c.hidden)->activeSelf());
        std::vector<std::string> seen;
        // One sample per picture interval; the fifth shows the cycle of four starting over.
        for (int i = 0; i < 5; ++i) {
            tw.w.t.Run(0.15);
            seen.push_back(tw.w.t.Get<eng::Image>(c.shown).sprite());
        }
        const std::string f = c.frames;
        EXPECT_EQ(seen, (std::vector<std::string>{f + "0", f + "1", f + "2", f + "3", f + "0"}));

        // The track starts after a varying number of frames, so the volume is read only once it is
        // playing.
        ASSERT_TRUE(
            tw.w.StepUntil([&] { return SoundManager::Instance(tw.w.world()).lastBgm == "kalvet_title"; }));
        EXPECT_EQ(SoundManager::Instance(tw.w.world()).volumeBGM.vol, 1.0f);
    }
}

// Contents is empty and gets its buttons from the StageSelect script. It sits at x -271 and the
// buttons at x 271 inside it, which puts them at 0, the middle of the screen; the first one is at
// y 500 - 175 = 325.
const nlohmann::json kSelectScene = nlohmann::json::parse(R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"name": "Contents", "position": [-271, 500]},
    {"name": "EndingBtn", "active": false, "size": [100, 100]},
    {"name": "Blocker", "active": false, "size": [640, 1120], "components": [{"type": "Image"}]},
    {"name": "StageSelect", "components": [{"type": "StageSelect", "Contents": "Contents", "Blocker": "Blocker",
        "EndingBtn": "EndingBtn"}]}]})");

// The template for one chapter's button. The script and the tests find the children by these
// names, and the lock starts hidden.
const nlohmann::json kButton = nlohmann::json::parse(R"({"name": "StageSelectBtn", "size": [500, 90],
    "components": [{"type": "Image"}, {"type": "Button"}],
    "children": [
        {"name": "Title", "components": [{"type": "Text"}]},
        {"name": "StageNo", "components": [{"type": "Text"}]},
        {"name": "anlock", "active": false, "components": [{"type": "Image"}]}]})");

struct SelectWorld : TitleWorld {
    SelectWorld(const std::filesystem::path& folder, const std::vector<int>& cleared) : TitleWorld(folder) {
        // Progress is cleared first, then the chapters are marked, and the scene is loaded last;
        // the buttons are then built from the finished progress in the one frame that follows.
        w.FreshProgressInMemory();
        for (int stage : cleared)
            QueryManager::Instance(w.world()).SetStageClearFlg(stage);
        w.AddTemplate("StageSelectBtn", kButton);
        w.Load("StageSelectScene", kSelectScene);
        w.t.Step();
    }
    // Chapters count from 1 and children from 0, and the buttons stand in chapter order: stage 23
    // is child 22. The lookup goes by position because the buttons all share one name.
    eng::GameObject& button(int stage) {
        return *w.world().FindPath("Contents")->child(static_cast<std::size_t>(stage - 1));
    }
    std::string text(int stage, const char* child) {
        return button(stage).FindChild(child)->GetComponent<eng::Text>()->text();
    }
    bool usable(int stage) { return button(stage).GetComponent<eng::Button>()->interactable(); }
    bool locked(int stage) { return button(stage).FindChild("anlock")->activeSelf(); }
};

TEST(StageSelectTest,
     ClearedChaptersAndTheFirstUnclearedOneCanBeStartedAndOnlyThreeUnclearedShowTheirTitles) {
    struct Case {
        const char* name;
        std::vector<int> cleared;
        std::vector<int> usable;
        std::vector<int> hidden;  // "???" and the lock
    };
    // Both ends are included.
    auto range = [](int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i)
            out.push_back(i);
        return out;
    };
    // With 6 uncleared and 7 cleared, the three uncleared chapters that show titles are 6, 8 and
    // 9, so hiding begins at 10. Chapter 8 cannot be started, as 6 is the first uncleared one.
    std::vector<int> afterSix = range(10, 23);
    const Case cases[] = {
        {"fresh install", {}, {1}, range(4, 23)},
        {"1 to 5 cleared", range(1, 5), range(1, 6), range(9, 23)},
        {"7 cleared after an uncleared 6", {1, 2, 3, 4, 5, 7}, range(1, 7), afterSix},
        {"everything cleared", range(1, 23), range(1, 23), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::test::TempDir dir;
        SelectWorld s(dir.path(), c.cleared);
        // Stops the case if the number is wrong, since the loop below looks up all 23 children by
        // index.
        ASSERT_EQ(s.w.world().FindPath("Contents")->childCount(), 23u);
        for (int stage = 1; stage <= 23; ++stage) {
            SCOPED_TRACE(stage);
            const bool usable = std::find(c.usable.begin(), c.usable.end(), stage) != c.usable.end();
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), stage) != c.hidden.end();
            EXPECT_EQ(s.usable(stage), usable);
            EXPECT_EQ(s.locked(stage), hidden);
            EXPECT_EQ(s.text(stage, "Title"), hidden ? "???" : std::string(MainController::Title(stage)));
            // Padded to two digits with a full stop: "04." and "12.".
            EXPECT_EQ(s.text(stage, "StageNo"), (stage < 10 ? "0" : "") + std::to_string(stage) + ".");
            const eng::Vec3 at = s.button(stage).transform().localPosition;
            EXPECT_FLOAT_EQ(at.x, 271);
            // The buttons run downwards 100 units apart from -175, so chapter 3 sits at -375.
            EXPECT_FLOAT_EQ(at.y, -175.0f - 100.0f * static_cast<float>(stage - 1));
        }
    }
}

TEST(StageSelectTest, ButtonsStartTheirChapterInItsFirstScene) {
    struct Case {
        int stage;
        const char* scene;
    };
    for (const Case& c : {Case{4, "Stage4_Mini1"}, Case{5, "Stage5"}}) {
        SCOPED_TRACE(c.scene);
        eng::test::TempDir dir;
        SelectWorld s(dir.path(), {1, 2, 3, 4, 5});
        // Clicked through the component, because a tap by path would find the first of the equally
        // named buttons.
        s.button(c.stage).GetComponent<eng::Button>()->Click();
        // Checked before any time passes: the blocker has to be up at once, so that no second
        // chapter can be tapped during the change.
        EXPECT_TRUE(s.w.world().FindPath("Blocker")->activeSelf());
        s.w.t.Run(1.2);
        EXPECT_EQ(s.w.t.sceneLoads().back(), c.scene);
    }
    // A tap on a chapter that cannot be started yet does nothing.
    eng::test::TempDir dir;
    SelectWorld fresh(dir.path(), {});
    // With nothing cleared, chapter 1 is the first uncleared one and does start. This shows that
    // taps reach the buttons, so the next check cannot pass just because a tap went astray.
    fresh.w.t.Tap("Contents/StageSelectBtn");  // the first button: stage 1
    fresh.w.t.Run(1.2);
    EXPECT_EQ(fresh.w.t.sceneLoads().back(), "Stage1");
    SelectWorld again(dir.path(), {});
    // Every button has the template's name; stage 2's sits 100 units below stage 1's.
    const eng::Vec2 first = again.w.t.CanvasPointOf("Contents/StageSelectBtn");
    again.w.t.TapAt({first.x, first.y - 100});
    again.w.t.Run(1.2);
    // The select screen is still the last scene loaded, so the tap on chapter 2 started no change.
    EXPECT_EQ(again.w.t.sceneLoads().back(), "StageSelectScene");
    EXPECT_FALSE(again.w.world().FindPath("Blocker")->activeSelf());
}

TEST(StageSelectTest, AChapterWithoutASceneLeavesTheScreenUsable) {
    eng::test::TempDir dir;
    // Clearing 1 to 6 makes 7 the first uncleared chapter, so its button can be pressed and the
    // failure comes from the scene alone.
    SelectWorld s(dir.path(), {1, 2, 3, 4, 5, 6});  // "Stage7" has no scene here
    s.button(7).GetComponent<eng::Button>()->Click();
    EXPECT_TRUE(s.w.world().FindPath("Blocker")->activeSelf());
    s.w.t.Run(1.5);
    EXPECT_TRUE(s.w.world().FindPath("Blocker")->activeSelf()) << "held while the screen is still dark";
    // 2.2 s after the press in total, by which time the screen is light again and the blocker must
    // be gone.
    s.w.t.Run(0.7);
    EXPECT_FALSE(s.w.world().FindPath("Blocker")->activeSelf());
    EXPECT_TRUE(s.w.t.Logged("シーンがありません: Stage7"));
    EXPECT_EQ(s.w.world().activeSceneName(), "StageSelectScene");
    // The screen takes taps again.
    s.w.t.Tap("Contents/StageSelectBtn");
    s.w.t.Run(1.2);
    EXPECT_EQ(s.w.t.sceneLoads().back(), "Stage1");
}

TEST(StageSelectTest, EndingButtonAppearsOnceTheEndingWasSeen) {
    for (bool seen : {false, true}) {
        eng::test::TempDir dir;
        // SelectWorld would load the screen in its constructor, too early for the flag to be set
        // first, so the steps are written out here.
        TitleWorld tw(dir.path());
        if (seen) tw.w.settings().SetInt("ENDINGSAVE", 1);
        tw.w.FreshProgressInMemory();
        tw.w.AddTemplate("StageSelectBtn", kButton);
        tw.w.Load("StageSelectScene", kSelectScene);
        tw.w.t.Step();
        EXPECT_EQ(tw.w.world().FindPath("EndingBtn")->activeSelf(), seen);
        // Called directly, so it works even while the button is hidden: the flag decides whether
        // the button shows, not whether the ending can be loaded.
        tw.w.t.Get<StageSelect>("StageSelect").GoEnding();
        tw.w.t.Run(1.2);
        EXPECT_EQ(tw.w.t.sceneLoads().back(), "EndingScene");
    }
}

}  // namespace
}  // namespace soramine::appflowtest
