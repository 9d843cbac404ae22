// The desktop keys on the shared stage UI (data/templates/StageUI.json): Space and Enter read on
// as a tap on the text window does, Escape and a right click close the topmost window (or open
// the menu), and no key does what a tap could not do at that moment. While a block waits on a
// wait row, no tap or key opens anything over it.

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameClasses.h"
#include "core/GameController.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "progress/QueryManager.h"
#include "tests/support/PackFixture.h"
#include "tests/support/TestWorld.h"

namespace soramine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSheet =
    "会話,僕,地の文,,,,いちばんめの行,,\n"
    ",僕,地の文,,,,にばんめの行,,\n"
    ",僕,地の文,,,,さんばんめの行,,\n"
    "終了,,,,,,,,\n"
    "待つ,僕,地の文,,,,待つ前の行,,\n"
    "wait2,,,,,,,,\n"
    ",僕,地の文,,,,待った後の行,,\n"
    "終了,,,,,,,,\n";

// A mini-game scene of chapter 1 built on the shared stage UI: no chapter card, no dialogue of
// its own, so the test starts the block itself.
constexpr const char* kScene = R"({"objects": [
  {"template": "StageUI", "overrides": {
    "UI/Screen": {"components": [{"type": "ScreenController", "settings": [{"obj": "UI/Screen/Screen_01", "name": "view"}]}],
                  "children": [{"name": "Screen_01", "position": [0, 0, 10], "size": [640, 840]}]}}},
  {"name": "STAGE1_MINI1"}
]})";

struct KeysWorld {
    fs::path folder = fs::temp_directory_path() / ("soramine-keys-" + std::to_string(::getpid()));
    eng::TestWorld t{fs::path(SORAMINE_SOURCE_DIR) / "data"};
    eng::test::PackFixture pack;
    std::unique_ptr<eng::Settings> settings;

    KeysWorld() {
        fs::create_directories(folder);
        RegisterGameClasses(t->classes());
        settings = std::make_unique<eng::Settings>(folder / "settings.json", t->log());
        t->SetSettings(settings.get());
        QueryManager& progress = QueryManager::Instance(t.world());
        EXPECT_TRUE(progress.Open(":memory:"));
        pack.Add("STAGE1", kSheet);
        t->SetAssets(pack.Open());
        t.Load(kScene, "Stage1_Mini1");
        t.Step();
    }
    ~KeysWorld() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    GameController& controller() { return t.Get<GameController>("Controller/GameController"); }
    std::string Line() { return t.Get<eng::Text>("UI/SerifLayer/SerifArea/Text").text(); }
    bool Shows(const std::string& words) { return Line().find(words) != std::string::npos; }
    bool MenuOpen() { return t.Object("UI/MenuWindow").activeInHierarchy(); }
    bool Open(const std::string& window) { return t.Object(window).activeInHierarchy(); }

    // The block's first line, typed to its end.
    void StartTalk() {
        controller().SerifShow("会話");
        t.Run(1.5);
        ASSERT_TRUE(Shows("いちばんめの行"));
    }
    void Key(const std::string& name) {
        t->input().PushKey(eng::KeyEvent{name, true});
        t->input().PushKey(eng::KeyEvent{name, false});
        t.Step();
    }
};

class ReadOnKeyTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ReadOnKeyTest, ReadsOnLikeATapOnTheTextWindow) {
    KeysWorld w;
    w.StartTalk();
    w.Key(GetParam());
    w.t.Run(1.5);
    EXPECT_TRUE(w.Shows("にばんめの行")) << GetParam() << " shows: " << w.Line();
    // The same 0.2 s lock as a tap: keys in the next frames neither finish the new line nor
    // read past it.
    w.Key(GetParam());
    w.Key(GetParam());
    w.Key(GetParam());
    w.t.Run(1.5);
    EXPECT_TRUE(w.Shows("さんばんめの行")) << w.Line();
    EXPECT_TRUE(w.t.Object("UI/SerifLayer/SerifArea").activeInHierarchy());
    w.t.Run(0.3);
    w.Key(GetParam());
    w.t.Run(0.5);
    EXPECT_FALSE(w.t.Object("UI/SerifLayer/SerifArea").activeInHierarchy()) << "the block has ended";
}

INSTANTIATE_TEST_SUITE_P(Keys, ReadOnKeyTest, ::testing::Values("Space", "Return", "Keypad Enter"));

TEST(DesktopKeysTest, OtherKeysAndCoveredOrSwitchedOffInputDoNotReadOn) {
    KeysWorld w;
    w.StartTalk();
    w.Key("A");
    w.t.Run(0.5);
    EXPECT_TRUE(w.Shows("いちばんめの行"));

    // With the menu over the text window a tap would land on the menu: the key does nothing.
    w.controller().MenuWindowShow();
    w.t.Step();
    w.Key("Space");
    w.t.Run(0.5);
    EXPECT_TRUE(w.Shows("いちばんめの行"));
    w.controller().MenuWindowClose();

    // While taps are switched off (a room object's 0.2 s) neither does the key.
    w.t.Object("EventSystem").SetActive(false);
    w.Key("Space");
    w.t.Run(0.5);
    EXPECT_TRUE(w.Shows("いちばんめの行"));
    w.t.Object("EventSystem").SetActive(true);
    w.Key("Space");
    w.t.Run(1.5);
    EXPECT_TRUE(w.Shows("にばんめの行"));
}

TEST(DesktopKeysTest, EscapeOpensAndClosesTheMenuOnlyWhenItsButtonsAreThere) {
    KeysWorld w;
    w.Key("Escape");
    EXPECT_TRUE(w.MenuOpen());
    w.Key("Escape");
    EXPECT_FALSE(w.MenuOpen());

    // The result window hides the header's menu button: Escape does not open the menu then.
    w.t.Object("UI/UIHeader/MenuBtn").SetActive(false);
    w.Key("Escape");
    EXPECT_FALSE(w.MenuOpen());
    w.t.Object("UI/UIHeader/MenuBtn").SetActive(true);
}

struct BackCase {
    const char* key;
    const char* window;
};

class BackKeyTest : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKeyTest, ClosesTheOpenWindowAsItsCloseButtonWould) {
    const BackCase& c = GetParam();
    KeysWorld w;
    w.t.Object(c.window).SetActive(true);
    w.t.Step();
    w.Key(c.key);
    EXPECT_FALSE(w.Open(c.window)) << c.key << " on " << c.window;
    EXPECT_FALSE(w.MenuOpen()) << "closing a window opens nothing else";
}

INSTANTIATE_TEST_SUITE_P(Windows, BackKeyTest,
                         ::testing::Values(BackCase{"Escape", "UI/UpWindow"},
                                           BackCase{"Escape", "UI/HintWindow"},
                                           BackCase{"Escape", "UI/MenuWindow"},
                                           BackCase{"Escape", "UI/HintErrWindow"},
                                           BackCase{eng::KeyEvent::kRightClick, "UI/UpWindow"},
                                           BackCase{eng::KeyEvent::kRightClick, "UI/HintWindow"},
                                           BackCase{eng::KeyEvent::kRightClick, "UI/MenuWindow"},
                                           BackCase{"AC Back", "UI/HintWindow"}),
                         [](const auto& param) {
                             std::string name = std::string(param.param.key) + "_" + param.param.window;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(DesktopKeysTest, BackClosesTheTopmostWindowFirstAndOnlyWhereATapCould) {
    KeysWorld w;
    // The hint window is drawn over the menu: it goes first, then the menu, then the menu opens.
    w.controller().MenuWindowShow();
    w.controller().HintWindowShow();
    w.t.Step();
    w.Key("Escape");
    EXPECT_FALSE(w.Open("UI/HintWindow"));
    EXPECT_TRUE(w.MenuOpen());
    w.Key(eng::KeyEvent::kRightClick);
    EXPECT_FALSE(w.MenuOpen());
    w.Key(eng::KeyEvent::kRightClick);
    EXPECT_TRUE(w.MenuOpen());
    w.Key("Escape");

    // Text over a close-up: its close button takes no tap, so Escape closes nothing (and does not
    // read on either).
    w.t.Object("UI/UpWindow").SetActive(true);
    w.StartTalk();
    w.Key("Escape");
    w.t.Run(0.5);
    EXPECT_TRUE(w.Open("UI/UpWindow"));
    EXPECT_TRUE(w.Shows("いちばんめの行"));
    EXPECT_FALSE(w.MenuOpen());

    // Switched-off input: nothing.
    w.t.Object("EventSystem").SetActive(false);
    w.controller().MenuWindowShow();
    w.Key("Escape");
    EXPECT_TRUE(w.MenuOpen());
    w.t.Object("EventSystem").SetActive(true);
}

TEST(DesktopKeysTest, NothingOpensOverABlockWaitingOnAWaitRow) {
    KeysWorld w;
    w.controller().SerifShow("待つ");
    w.t.Run(1.5);
    ASSERT_TRUE(w.Shows("待つ前の行"));
    w.t.Tap("UI/SerifLayer/SerifArea/TapArea");
    w.t.Run(0.3);
    ASSERT_FALSE(w.Open("UI/SerifLayer/SerifArea")) << "the wait row hides the text window";

    // The menu, hint and sound buttons are there, but a tap on them or a key does nothing.
    const std::string sound = w.t.Get<eng::Image>("UI/UIHeader/SoundBtn").sprite();
    for (const char* button : {"UI/UIHeader/MenuBtn", "UI/UIHeader/HintBtn", "UI/UIHeader/SoundBtn"}) {
        w.t.Tap(button);
        w.t.Step();
    }
    w.Key("Escape");
    w.Key(eng::KeyEvent::kRightClick);
    w.Key("Space");
    EXPECT_FALSE(w.MenuOpen());
    EXPECT_FALSE(w.Open("UI/HintWindow"));
    EXPECT_EQ(w.t.Get<eng::Image>("UI/UIHeader/SoundBtn").sprite(), sound);

    // The wait ends by itself; then the usual taps come back.
    w.t.Run(2.0);
    EXPECT_TRUE(w.Shows("待った後の行"));
    EXPECT_FALSE(w.MenuOpen());
    w.t.Run(1.0);
    w.t.Tap("UI/SerifLayer/SerifArea/TapArea");
    w.t.Run(0.5);
    w.t.Tap("UI/UIHeader/MenuBtn");
    w.t.Step();
    EXPECT_TRUE(w.MenuOpen());
}

}  // namespace
}  // namespace soramine
