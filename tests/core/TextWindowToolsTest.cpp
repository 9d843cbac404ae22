// The text window's tools on the shared stage UI: skip and auto (and the read-line marks they rely
// on), the history window, and hiding the window to look at the picture.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/GameClasses.h"
#include "core/DesktopKeys.h"
#include "core/GameController.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "progress/QueryManager.h"
#include "progress/ReadLines.h"
#include "scenario/AutoReader.h"
#include "scenario/Backlog.h"
#include "scenario/SerifController.h"
#include "tests/support/PackFixture.h"
#include "tests/support/TestWorld.h"
#include "tests/support/temp/TempDir.h"
#include "ui/PlayerOptions.h"

namespace soramine {
namespace {

namespace fs = std::filesystem;

// 会話 is three rows of narration, so three taps close it. 長話 opens with a spoken row (台詞), which
// gives the history a speaker to show; a 地の文 row names 僕 but is listed without one.
constexpr const char* kSheet =
    "会話,僕,地の文,,,,いちばんめの行,,\n"
    ",僕,地の文,,,,にばんめの行,,\n"
    ",僕,地の文,,,,さんばんめの行,,\n"
    "終了,,,,,,,,\n"
    "長話,彼女,台詞,,,,一行目の話,,\n"
    ",僕,地の文,,,,その次の話,,\n"
    "終了,,,,,,,,\n";

// STAGE1_MINI1 has no components, so the text plays without a chapter script acting on its
// messages.
constexpr const char* kScene = R"({"objects": [
  {"template": "StageUI", "overrides": {
    "UI/Screen": {"components": [{"type": "ScreenController", "settings": [{"obj": "UI/Screen/Screen_01", "name": "view"}]}],
                  "children": [{"name": "Screen_01", "position": [0, 0, 10], "size": [640, 840]}]}}},
  {"name": "STAGE1_MINI1"}
]})";

// One play of a chapter-1 scene over a save folder that a later play may reuse.
struct ReadWorld {
    // Classes, settings, save folder, database and sheet are all in place before Load, because the
    // scene's components are created from the registered classes and may use the rest as they
    // start. Settings and read marks live in the folder and carry over to a later play on it; the
    // database is in memory and starts empty each time.
    explicit ReadWorld(const fs::path& folder) {
        RegisterGameClasses(t->classes());
        settings = std::make_unique<eng::Settings>(folder / "settings.json", t->log());
        settings->Load();
        t->SetSettings(settings.get());
        t->SetSaveFolder(folder);
        EXPECT_TRUE(QueryManager::Instance(t.world()).Open(":memory:"));
        pack.Add("STAGE1", kSheet);
        t->SetAssets(pack.Open());
        t.Load(kScene, "Stage1_Mini1");
        t.Step();
    }
    GameController& controller() { return t.Get<GameController>("Controller/GameController"); }
    AutoReader& reader() { return t.Get<AutoReader>("Controller/AutoReader"); }
    std::string Line() { return t.Get<eng::Text>("UI/SerifLayer/SerifArea/Text").text(); }
    bool Shows(const std::string& words) { return Line().find(words) != std::string::npos; }
    // Also false when a parent is off, so hiding UI/SerifLayer looks the same here as a closed
    // window. The hide test therefore checks the layer itself.
    bool WindowOpen() { return t.Object("UI/SerifLayer/SerifArea").activeInHierarchy(); }
    // Sends one edge only: a key pressed with true stays held until a second call with false.
    void Key(const std::string& name, bool down) {
        t->input().PushKey(eng::KeyEvent{name, down});
        t.Step();
    }
    // The block read through by taps, as a first play does.
    void ReadByTaps() {
        controller().SerifShow("会話");
        // The wait lets the line finish appearing, so each of the three taps below leaves one row.
        t.Run(1.5);
        for (int i = 0; i < 3; ++i) {
            t.Tap("UI/SerifLayer/SerifArea/TapArea");
            t.Run(1.5);
        }
        // A failure here returns from this helper only; the calling test is marked failed but runs
        // on.
        ASSERT_FALSE(WindowOpen());
    }

    eng::TestWorld t{fs::path(SORAMINE_SOURCE_DIR) / "data"};
    eng::test::PackFixture pack;
    std::unique_ptr<eng::Settings> settings;
};

TEST(ReadLinesTest, MarksSurviveARestartAndADamagedFileKeepsItsGoodLines) {
    eng::test::TempDir dir;
    {
        // This world ends with the block, as at a quit, so the marks checked later must come from
        // the file.
        eng::TestWorld t;
        t->SetSaveFolder(dir.path());
        ReadLines& lines = t->Extension<ReadLines>();
        lines.MarkRead("STAGE1", "会話", 0);
        lines.MarkRead("STAGE1", "会話", 0);  // once only
        lines.MarkRead("STAGE1", "会話", 2);
        lines.MarkRead("STAGE2", "会話", 0);
    }
    {
        std::ofstream torn(dir.path() / ReadLines::kFileName, std::ios::app | std::ios::binary);
        torn << "STAGE1\tno number\tx\nSTAGE1\t会話\t";  // a bad line, then one cut short by a crash
    }
    eng::TestWorld t;
    t->SetSaveFolder(dir.path());
    ReadLines& lines = t->Extension<ReadLines>();
    EXPECT_TRUE(lines.IsRead("STAGE1", "会話", 0));
    EXPECT_TRUE(lines.IsRead("STAGE1", "会話", 2));
    EXPECT_FALSE(lines.IsRead("STAGE1", "会話", 1));
    EXPECT_TRUE(lines.IsRead("STAGE2", "会話", 0));
    EXPECT_FALSE(lines.IsRead("STAGE2", "別", 0));
    // Four marks less the repeated one make three; the two damaged lines add nothing.
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_TRUE(t.Logged("ReadLines: skipped 2 damaged line(s) of readlines.tsv"));
    // The next mark starts on a fresh line after the torn one.
    lines.MarkRead("STAGE1", "会話", 1);
    // A third world has to read the file, whereas the second could answer from memory.
    eng::TestWorld again;
    again->SetSaveFolder(dir.path());
    EXPECT_TRUE(again->Extension<ReadLines>().IsRead("STAGE1", "会話", 1));
    EXPECT_TRUE(again->Extension<ReadLines>().IsRead("STAGE1", "会話", 2));
}

TEST(AutoReaderTest, SkipReadsOnOnlyThroughLinesReadInAnEarlierPlayUnlessAllowed) {
    struct Case {
        const char* name;
        bool readBefore;
        bool skipUnread;
        bool byCtrl;
        bool skips;
    };
    const Case cases[] = {
        {"read before, Ctrl held", true, false, true, true},
        {"read before, the toggle", true, false, false, true},
        {"never read", false, false, true, false},
        {"never read, allowed in the settings", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::test::TempDir dir;
        // The temporary world is destroyed at the end of this statement, so the play below knows
        // of the earlier one only through the folder. Each case has a fresh folder, which keeps
        // marks and options from leaking into the next.
        if (c.readBefore) ReadWorld(dir.path()).ReadByTaps();
        ReadWorld w(dir.path());
        if (c.skipUnread) PlayerOptions(w.t.world()).Set(PlayerOptions::kSkipUnread, 1);
        w.controller().SerifShow("会話");
        w.t.Step();
        if (c.byCtrl)
            w.Key("Left Ctrl", true);
        else
            w.t.Tap("UI/SerifLayer/SerifArea/Tools/SkipBtn");
        // Time enough for a skip to run through all three rows and close the window; without a
        // skip the first row must still be showing.
        w.t.Run(1.2);
        EXPECT_EQ(!w.WindowOpen(), c.skips) << w.Line();
        if (!c.skips) {
            EXPECT_TRUE(w.Shows("いちばんめの行"));
        }
        // A toggle turns itself off at the block's end, so the next block is read by hand.
        EXPECT_FALSE(w.reader().skipOn);
        // Released only after the check above, so that check also shows that holding Ctrl does not
        // switch the toggle on.
        if (c.byCtrl) w.Key("Left Ctrl", false);
    }
}

TEST(AutoReaderTest, AutoReadsOnAfterTheLineIsCompleteAndTheDelayAndStopsUnderAWindow) {
    eng::test::TempDir dir;
    ReadWorld w(dir.path());
    // In milliseconds, and the source of the 1 s wait reckoned below.
    PlayerOptions(w.t.world()).Set(PlayerOptions::kAutoDelay, 1000);
    w.controller().SerifShow("会話");
    w.t.Step();
    w.Key("A", true);
    ASSERT_TRUE(w.reader().autoOn);
    EXPECT_TRUE(w.t.Object("UI/SerifLayer/SerifArea/Tools/AutoBtn/On").activeSelf());
    // Six characters at 30 a second: complete after 0.2 s, read on 1 s later.
    w.t.Run(1.0);
    EXPECT_TRUE(w.Shows("いちばんめの行"));
    // The first look, at 1.0 s, falls before typing time plus delay has passed, and this one, at
    // 1.4 s, falls after it. The second line needs its own typing time and delay, so it cannot
    // have given way to the third yet.
    w.t.Run(0.4);
    EXPECT_TRUE(w.Shows("にばんめの行")) << w.Line();

    // A window over the text: auto stops and stays off after the window closes.
    w.controller().MenuWindowShow();
    w.t.Step(2);
    EXPECT_FALSE(w.reader().autoOn);
    EXPECT_FALSE(w.t.Object("UI/SerifLayer/SerifArea/Tools/AutoBtn/On").activeSelf());
    w.controller().MenuWindowClose();
    // Longer than another line's typing and delay together, so an auto mode that came back on
    // would have reached the third row.
    w.t.Run(3);
    EXPECT_TRUE(w.Shows("にばんめの行"));
}

TEST(BacklogTest, HistoryListsTheLinesReadWithWhoSpeaksAndKeepsTheLatest) {
    eng::test::TempDir dir;
    ReadWorld w(dir.path());
    w.ReadByTaps();
    w.controller().SerifShow("長話");
    w.t.Run(1.5);
    ASSERT_TRUE(w.Shows("一行目の話"));
    // Opened with Page Up; each row a line, the speaker above a spoken one.
    w.Key("PageUp", true);
    ASSERT_TRUE(w.t.Object("UI/BacklogWindow").activeSelf());
    Backlog& page = w.t.Get<Backlog>("UI/BacklogWindow");
    // Three rows of 会話 and the first of 長話: the history runs on across blocks, and a block's end
    // adds no row.
    ASSERT_EQ(page.rowCount(), 4u);
    // Rows run from oldest to latest, so index 3 is the line now on screen.
    eng::GameObject& last = *w.t.Object("UI/BacklogWindow/ScrollView/Content").child(3);
    EXPECT_EQ(last.FindChild("Speaker")->GetComponent<eng::Text>()->text(), "彼女");
    EXPECT_EQ(last.FindChild("Text")->GetComponent<eng::Text>()->text(), "一行目の話");
    EXPECT_EQ(w.t.Object("UI/BacklogWindow/ScrollView/Content").child(0)->FindChild("Speaker"), nullptr)
        << "narration has no speaker";
    // Escape closes it, as every window.
    w.Key("Escape", true);
    w.t.Step();
    EXPECT_FALSE(w.t.Object("UI/BacklogWindow").activeSelf());
    // The keys that opened and closed the page must not have read the story on.
    EXPECT_TRUE(w.Shows("一行目の話"));

    // The text window's tab opens it; the wheel down at the bottom closes it.
    w.t.Tap("UI/SerifLayer/SerifArea/Tools/HistoryBtn");
    ASSERT_TRUE(w.t.Object("UI/BacklogWindow").activeSelf());
    // One step is enough right after opening, since the page is then already at its bottom.
    w.Key(eng::KeyEvent::kWheelDown, true);
    EXPECT_FALSE(w.t.Object("UI/BacklogWindow").activeSelf());

    // The history holds the scene's last lines, oldest dropped first.
    SerifController& runner = w.t.Get<SerifController>("Controller/SerifController");
    // Five more than fit are added, numbered from 0, so the four lines read earlier and 行0 to 行4
    // drop out and 行5 becomes the oldest.
    for (std::size_t i = 0; i < LineHistory::kCapacity + 5; ++i)
        runner.history.Add("", "行" + std::to_string(i));
    EXPECT_EQ(runner.history.lines().size(), LineHistory::kCapacity);
    EXPECT_EQ(runner.history.lines().front().text, "行5");
}

TEST(BacklogTest, TheWheelOpensTheHistoryOnlyOverTheTextWindow) {
    struct Case {
        const char* name;
        eng::Vec2 canvas;
        bool opens;
    };
    const Case cases[] = {
        {"over the text window", {0, -270}, true},
        {"over the room", {0, 200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::test::TempDir dir;
        ReadWorld w(dir.path());
        w.controller().SerifShow("会話");
        w.t.Run(1.5);
        // Built by hand because Key() sends no pointer position, and the position decides the
        // result here. The canvas point is converted since the event takes screen coordinates.
        eng::KeyEvent wheel{eng::KeyEvent::kWheelUp, true, w.t->input().CanvasToScreen(c.canvas)};
        w.t->input().PushKey(wheel);
        w.t.Step();
        EXPECT_EQ(w.t.Object("UI/BacklogWindow").activeSelf(), c.opens);
    }
}

TEST(HideTextWindowTest, HOrAMiddleClickHidesTheWindowAndAnyInputShowsItAgain) {
    struct Case {
        const char* name;
        std::function<void(ReadWorld&)> hide;
        std::function<void(ReadWorld&)> show;
    };
    const Case cases[] = {
        {"H, then a key", [](ReadWorld& w) { w.Key("H", true); }, [](ReadWorld& w) { w.Key("Space", true); }},
        {"a middle click, then a tap", [](ReadWorld& w) { w.Key(eng::KeyEvent::kMiddleClick, true); },
         [](ReadWorld& w) {
             // A point over the room, as the text window's own tap area is hidden at this moment.
             w.t.TapAt({0, 200});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::test::TempDir dir;
        ReadWorld w(dir.path());
        w.controller().SerifShow("会話");
        w.t.Run(1.5);
        c.hide(w);
        EXPECT_FALSE(w.t.Object("UI/SerifLayer").activeSelf());
        // The layer being off is not enough: DesktopKeys must also know that it hid the window.
        EXPECT_TRUE(w.t.Get<DesktopKeys>("Controller/DesktopKeys").textWindowHidden());
        c.show(w);
        w.t.Step();
        EXPECT_TRUE(w.t.Object("UI/SerifLayer").activeSelf());
        // Showing it again reads nothing on.
        EXPECT_TRUE(w.Shows("いちばんめの行")) << w.Line();
    }
}

}  // namespace
}  // namespace soramine
