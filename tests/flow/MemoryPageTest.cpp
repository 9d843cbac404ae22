/*
 * Runs the page that lists unlocked after-stories, using the game's own stage select layout and a
 * progress store in a temporary folder. The tests write unlock flags to the store, load the stage
 * select and open the page by tapping its button, then read the rows back as text. They also cover
 * the ways to close the page and one complete reading, from a row to the after-story scene and
 * back. Flags are set before the scene is loaded.
 */
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "core/GameController.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "flow/AfterStory.h"
#include "flow/MemoryPage.h"
#include "progress/QueryManager.h"
#include "tests/flow/AfterStoryWorld.h"

namespace soramine::appflowtest {
namespace {

// Reads a file by its path from the source folder. A missing or malformed file makes parse throw,
// so the test fails there and not later on an empty scene.
nlohmann::json GameFile(const char* relative) {
    std::ifstream in(std::filesystem::path(SORAMINE_SOURCE_DIR) / relative);
    return nlohmann::json::parse(in);
}

// The game's own stage select over the after-story world of a chapter.
struct MemoryWorld {
    // The row template and the scene are registered here but not loaded. That leaves a test free
    // to prepare the store before OpenSelect.
    MemoryWorld(const std::filesystem::path& folder, int chapter) : a(folder, chapter) {
        a.w.AddTemplate("StageSelectBtn", GameFile("data/templates/StageSelectBtn.json"));
        a.w.AddScene("StageSelectScene", GameFile("data/scenes/StageSelectScene.json"));
    }
    eng::World& world() { return a.w.world(); }
    QueryManager& store() { return QueryManager::Instance(world()); }
    void OpenSelect() {
        a.w.t.LoadScene("StageSelectScene");
        a.w.t.Step();
    }
    MemoryPage& page() { return a.w.t.Get<MemoryPage>("MemoryPage"); }
    bool PageOpen() { return world().FindPath("UI/MemoryPage")->activeSelf(); }
    // The rows as the player reads them, number and title joined, such as "02." and "二人を繋ぐメール".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        eng::GameObject* list = world().FindPath("UI/MemoryPage/ScrollView/List");
        for (std::size_t i = 0; i < list->childCount(); ++i) {
            eng::GameObject* row = list->child(i);
            // A destroyed object can stay in the child list until its removal is carried out.
            // Skipping it keeps rows from an earlier opening out of the result.
            if (row->destroyPending()) continue;
            rows.push_back(row->FindChild("StageNo")->GetComponent<eng::Text>()->text() +
                           row->FindChild("Title")->GetComponent<eng::Text>()->text());
        }
        return rows;
    }
    AfterStoryWorld a;
};

TEST(MemoryPageTest, ListsExactlyTheUnlockedAfterStoriesInChapterOrder) {
    struct Case {
        const char* name;
        std::vector<int> unlocked;  // shortstory_flg set to 1
        std::vector<std::string> rows;
    };
    // The second case unlocks 7 before 2 and expects 2 first, so order comes from the chapter and
    // not from the time of unlocking. The world is built for chapter 4, which is in no expected
    // list because it was not unlocked.
    const Case cases[] = {
        {"nothing watched yet", {}, {}},
        {"two, unlocked out of order", {7, 2}, {"02.二人を繋ぐメール", "07.胸騒ぎ"}},
        {"a two-digit chapter", {12}, {"12.プロポーズ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::test::TempDir dir;
        MemoryWorld m(dir.path(), 4);
        for (int chapter : c.unlocked)
            m.store().SetshortStoryFlg(chapter);
        m.OpenSelect();
        EXPECT_FALSE(m.PageOpen());
        m.a.w.t.Tap("UI/MemoryBtn");
        ASSERT_TRUE(m.PageOpen());
        EXPECT_EQ(m.Rows(), c.rows);
        // The notice for an empty list shows exactly when there are no rows.
        EXPECT_EQ(m.world().FindPath("UI/MemoryPage/Empty")->activeSelf(), c.rows.empty());
        // Opening again lists each memory once.
        m.page().Close();
        // Reopened without a frame between, the case where old and new rows could both be present.
        m.page().Open();
        m.a.w.t.Step();
        EXPECT_EQ(m.Rows(), c.rows);
    }
}

TEST(MemoryPageTest, EscapeRightClickAndTheBackButtonCloseThePage) {
    struct Case {
        const char* name;
        // Each way back is a function on the world, so the three share the same setup and checks.
        std::function<void(MemoryWorld&)> back;
    };
    const Case cases[] = {
        {"Escape",
         [](MemoryWorld& m) {
             m.world().input().PushKey({"Escape", true});
         }},
        {"right click",
         [](MemoryWorld& m) {
             m.world().input().PushKey({eng::KeyEvent::kRightClick, true});
         }},
        {"back button", [](MemoryWorld& m) { m.a.w.t.Tap("UI/MemoryPage/closebtn"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::test::TempDir dir;
        MemoryWorld m(dir.path(), 4);
        m.OpenSelect();
        m.a.w.t.Tap("UI/MemoryBtn");
        ASSERT_TRUE(m.PageOpen());
        c.back(m);
        // Pushed input is handled when a frame runs, not when it is pushed.
        m.a.w.t.Step(2);
        EXPECT_FALSE(m.PageOpen());
        // The input must be used up by the page: it closes, and the stage select beneath does not
        // react by leaving as well.
        EXPECT_EQ(m.world().activeSceneName(), "StageSelectScene");
    }
}

// The video was watched and the story unlocked, but the player quit at the memory card: the
// chapter's result no longer offers it, so the page is the way back to it, and it stays there
// after being read again, which leads back to the stage select.
TEST(MemoryPageTest, AStoryLeftAtTheMemoryCardCanBeReadAgainAndStaysListed) {
    // Declared before the world, so the folder outlives everything that works in it.
    eng::test::TempDir dir;
    MemoryWorld m(dir.path(), 5);
    m.store().SetStageClearFlg(5);
    m.store().SetshortStoryFlg(5);  // what the offer's last step stores
    m.OpenSelect();
    m.a.w.t.Tap("UI/MemoryBtn");
    ASSERT_EQ(m.Rows(), (std::vector<std::string>{"05.冷たいベッド"}));
    // Rows keep their template's name. The path is unambiguous here because the list has one row.
    m.a.w.t.Tap("UI/MemoryPage/ScrollView/List/StageSelectBtn");
    // The blocker is up straight after the tap, so a second tap cannot start another change while
    // the first is running.
    EXPECT_TRUE(m.world().FindPath("UI/Blocker")->activeSelf());
    m.a.w.t.Run(1.2);
    ASSERT_EQ(m.world().activeSceneName(), "AfterStory");
    eng::World& world = m.world();
    // The chapter has to travel from the row to the new scene: the controller's number, the
    // two-digit header and the picture's folder must all say 5.
    EXPECT_EQ(m.a.controller().StageNo, 5);
    EXPECT_EQ(world.FindPath("UI/UIHeader/RoomName/Text")->GetComponent<eng::Text>()->text(), "思い出.05");
    EXPECT_EQ(world.FindPath("UI/MemoryView/memory_img")->GetComponent<eng::Image>()->sprite(),
              "stage5/memory");

    m.a.w.t.Run(2.0);
    m.a.w.t.Tap("TapArea");
    m.a.w.t.Run(0.7);
    ASSERT_TRUE(m.a.WindowOpen());
    // Looks for a fragment only, so the rest of the line can be reworded. The whole line is
    // printed on failure.
    EXPECT_NE(m.a.Line().find("あの日のこと"), std::string::npos) << m.a.Line();
    m.a.Advance();
    m.a.w.t.Tap("UI/SerifArea");  // the clear row
    m.a.w.t.Run(2.1);
    // The result offers its button only after a delay, hence the wait of 2.1 seconds before this
    // check.
    ASSERT_TRUE(world.FindPath("UI/ResultWindow/NextBtn")->activeInHierarchy());
    m.a.w.t.Tap("UI/ResultWindow/NextBtn");
    m.a.w.t.Run(1.2);
    EXPECT_EQ(m.a.w.t.sceneLoads().back(), "StageSelectScene");
    // Back in the stage select the after-story must be gone, while its unlock flag in the store is
    // untouched by the second reading.
    EXPECT_EQ(m.a.story(), nullptr);
    EXPECT_EQ(m.store().GetShortStoryFlg(5), 1);
    m.a.w.t.Run(1.0);  // the stage select fades in
    m.a.w.t.Tap("UI/MemoryBtn");
    EXPECT_EQ(m.Rows(), (std::vector<std::string>{"05.冷たいベッド"}));
}

}  // namespace
}  // namespace soramine::appflowtest
