// The desktop keys on the shared stage UI (data/templates/StageUI.json): Space and Enter read on
// as a tap on the text window does, Escape toggles the menu, and neither does what a tap could
// not do at that moment.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameClasses.h"
#include "core/GameController.h"
#include "engine/storage/Settings.h"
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

    // A window drawn over the header's button takes the tap, and so the key.
    w.t.Object("UI/HintErrWindow").SetActive(true);
    w.Key("Escape");
    EXPECT_FALSE(w.MenuOpen());
}

}  // namespace
}  // namespace soramine
