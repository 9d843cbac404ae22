/*
 * Opens the game's settings page in a test world and checks its effects where they land: the text
 * on the page, the live sound manager and typewriters, and the stored settings. SettingsWorld
 * loads the window's template into a scene and opens the page; tests then tap, press keys or nudge
 * a slider and read the result back. PlayerOptions is also tested alone, for its ranges and for
 * values shared by two worlds through one folder. The last table sends BackgroundPause to the
 * background and back.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "audio/BackgroundPause.h"
#include "audio/SoundManager.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "engine/text/TypeWriter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/flow/AfterStoryWorld.h"
#include "ui/PlayerOptions.h"
#include "ui/SettingsPage.h"

namespace soramine::appflowtest {
namespace {

// A file that cannot be opened leaves the parser with empty input, so it throws and the test fails
// here, not later with an empty window.
nlohmann::json GameFile(const char* relative) {
    std::ifstream in(std::filesystem::path(SORAMINE_SOURCE_DIR) / relative);
    return nlohmann::json::parse(in);
}

// A stage of the core tests with the game's settings window in its UI, shown.
struct SettingsWorld {
    // The template has to be registered before the scene that names it is loaded. The scene hangs
    // the window under CoreUI, which is why the page is found at "UI/SettingsWindow" below.
    explicit SettingsWorld(const std::filesystem::path& folder) : a(folder, 1) {
        a.w.AddTemplate("SettingsWindow", GameFile("data/templates/SettingsWindow.json"));
        a.w.Load("Settings", nlohmann::json::parse(R"({"objects": [
            {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
            {"template": "CoreController"},
            {"template": "CoreUI", "overrides": {"": {"children": [
                {"template": "SettingsWindow", "components": [{"type": "SettingsPage", "MuteTarget": "Controller/GameController"}]}]}}},
            {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
            {"name": "Hiddenbox", "active": false}]})"));
        a.w.t.Step();
        // The chapter card would cover the window; the chapter is long under way here.
        world().Destroy(world().FindPath("UI/ChapterWindow"));
        a.w.t.Step(2);
        page().Open();
        a.w.t.Step();
    }
    eng::World& world() { return a.w.world(); }
    SettingsPage& page() { return a.w.t.Get<SettingsPage>("UI/SettingsWindow"); }
    std::string Shown(const char* path) {
        return a.w.t.Get<eng::Text>(std::string("UI/SettingsWindow/") + path).text();
    }
    // One key event and one frame to handle it, so two calls in a row count as two separate
    // presses.
    void Key(const char* name) {
        world().input().PushKey({name, true});
        a.w.t.Step();
    }
    AfterStoryWorld a;
};

// A stored value outside the range falls back to the default and is not clamped: 10 is accepted,
// but 0 reads as 30, not as 10. A missing key gives the same 30 without a log line, since nothing
// was wrong with it.
TEST(PlayerOptionsTest, AStoredValueIsUsedOnlyWhenItIsAnIntegerInsideItsRange) {
    struct Case {
        const char* name;
        std::function<void(eng::Settings&)> store;
        int read;
        bool logged;
    };
    const Case cases[] = {
        {"missing", [](eng::Settings&) {}, 30, false},
        {"in range", [](eng::Settings& s) { s.SetInt("TEXT_SPEED", 80); }, 80, false},
        {"lowest allowed", [](eng::Settings& s) { s.SetInt("TEXT_SPEED", 10); }, 10, false},
        {"below the range", [](eng::Settings& s) { s.SetInt("TEXT_SPEED", 0); }, 30, true},
        {"above the range", [](eng::Settings& s) { s.SetInt("TEXT_SPEED", 100000); }, 30, true},
        {"text instead of a number", [](eng::Settings& s) { s.SetString("TEXT_SPEED", "fast"); }, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per case keeps one case's stored value from being read by the next.
        eng::test::TempDir dir;
        AppFlowWorld w(dir.path());
        c.store(w.settings());
        EXPECT_EQ(PlayerOptions(w.world()).Get(PlayerOptions::kTextSpeed), c.read);
        // Comparing with the flag checks both directions: a rejected value must be logged, and a
        // good or missing one must not be.
        EXPECT_EQ(w.t.Logged("Setting TEXT_SPEED has an unusable value; using 30"), c.logged);
    }
}

TEST(PlayerOptionsTest, ValuesAreKeptInRangeAndSurviveARestart) {
    eng::test::TempDir dir;
    {
        // This world ends with the block, so the next one can know the values only from the folder
        // they share.
        AppFlowWorld w(dir.path());
        PlayerOptions options(w.world());
        options.Set(PlayerOptions::kMusicVolume, 40);
        options.Set(PlayerOptions::kEffectVolume, 250);  // kept at the top of its range
        options.Set(PlayerOptions::kAutoDelay, 2300);
    }
    AppFlowWorld again(dir.path());
    const PlayerOptions options(again.world());
    EXPECT_EQ(options.Get(PlayerOptions::kMusicVolume), 40);
    EXPECT_EQ(options.Get(PlayerOptions::kEffectVolume), 100);
    EXPECT_EQ(options.Get(PlayerOptions::kAutoDelay), 2300);
    // The sound manager starts with the stored music volume.
    EXPECT_FLOAT_EQ(SoundManager::Instance(again.world()).musicLevel, 0.4f);
}

TEST(SettingsPageTest, SlidersAreHeardAndSeenAtOnceAndStored) {
    eng::test::TempDir dir;
    SettingsWorld s(dir.path());
    EXPECT_EQ(s.Shown("Music/Value"), "100%");
    EXPECT_EQ(s.Shown("Delay/Value"), "1.5秒");
    // The music slider's left quarter.
    const eng::Vec2 centre = s.a.w.t.CanvasPointOf("UI/SettingsWindow/Music/Slider");
    // The slider's centre stands for 50%, so 60 units to the left taking off 25 points means 240
    // units for the whole range.
    s.a.w.t.TapAt({centre.x - 60, centre.y});
    EXPECT_EQ(s.Shown("Music/Value"), "25%");
    EXPECT_FLOAT_EQ(SoundManager::Instance(s.world()).musicLevel, 0.25f);
    EXPECT_EQ(s.a.w.settings().GetInt("MUSIC_VOLUME"), 25);

    // Keys: down twice to the text speed, right once; the preview types again at the new speed.
    s.Key("Down");
    s.Key("Down");
    // One key press moves the text speed by 5, from the default 30 to 35.
    s.Key("Right");
    EXPECT_EQ(s.Shown("Speed/Value"), "35字/秒");
    eng::TypeWriter& preview = s.a.w.t.Get<eng::TypeWriter>("UI/SettingsWindow/Preview/Text");
    EXPECT_FLOAT_EQ(preview.speed(), 35);
    EXPECT_TRUE(preview.IsTyping());
    // The story's own text window must take the new speed too, without a reload; the preview alone
    // would not prove that.
    EXPECT_FLOAT_EQ(s.a.w.t.Get<eng::TypeWriter>("UI/SerifArea/Text").speed(), 35);
    // The marker shows which row the keys act on, so it has to share the height of the speed row.
    EXPECT_FLOAT_EQ(s.world().FindPath("UI/SettingsWindow/Marker")->transform().localPosition.y,
                    s.world().FindPath("UI/SettingsWindow/Speed")->transform().localPosition.y);
    // One row further down is the delay, where a press to the left takes off 0.1 s: 1.5 becomes
    // 1.4.
    s.Key("Down");
    s.Key("Left");
    EXPECT_EQ(s.Shown("Delay/Value"), "1.4秒");
}

TEST(SettingsPageTest, MuteShowsTheRealStateAndResetPutsEveryDefaultBack) {
    eng::test::TempDir dir;
    SettingsWorld s(dir.path());
    EXPECT_EQ(s.Shown("Mute/Switch/Text"), "オフ");
    s.a.w.t.Tap("UI/SettingsWindow/Mute/Switch");
    EXPECT_EQ(s.Shown("Mute/Switch/Text"), "オン");
    EXPECT_EQ(s.a.w.settings().GetString("MUTESETTING"), "ON");
    EXPECT_TRUE(SoundManager::Instance(s.world()).isPause);
    // The header's switch, tapped there, shows on the page too.
    s.page().Close();
    s.a.w.t.Step();
    s.a.w.t.Tap("UI/UIHeader/SoundBtn");
    // Mute was on, so the header's tap turned it off while the page was closed. Opening must read
    // the state afresh, or the switch would still say オン.
    s.page().Open();
    s.a.w.t.Step();
    EXPECT_EQ(s.Shown("Mute/Switch/Text"), "オフ");

    s.a.w.t.Tap("UI/SettingsWindow/FullScreen/Switch");
    s.a.w.t.Tap("UI/SettingsWindow/Unread/Switch");
    // Four steps of 5 points each: 100% goes to 80%.
    s.page().MusicSlider->Nudge(-4);
    EXPECT_EQ(s.Shown("FullScreen/Switch/Text"), "オン");
    EXPECT_EQ(s.Shown("Unread/Switch/Text"), "オン");
    EXPECT_EQ(s.Shown("Music/Value"), "80%");
    s.a.w.t.Tap("UI/SettingsWindow/Reset");
    EXPECT_EQ(s.Shown("FullScreen/Switch/Text"), "オフ");
    EXPECT_EQ(s.Shown("Unread/Switch/Text"), "オフ");
    EXPECT_EQ(s.Shown("Music/Value"), "100%");
    // This switch was not touched and its default is on, so a reset that simply turned every
    // switch off would be caught here.
    EXPECT_EQ(s.Shown("FocusPause/Switch/Text"), "オン");
    // Reset removes the stored key instead of writing 100 into it; the default then applies as on
    // a first start.
    EXPECT_FALSE(s.a.w.settings().HasKey("MUSIC_VOLUME"));
    EXPECT_FLOAT_EQ(SoundManager::Instance(s.world()).musicLevel, 1.0f);
}

TEST(BackgroundPauseTest, SoundPausesInTheBackgroundOnlyWhenAskedAndNeverUnmutesThePlayersMute) {
    struct Case {
        const char* name;
        bool setting;
        bool playerMuted;
        bool pausedInBackground;
    };
    const Case cases[] = {
        {"the default", true, false, true},
        {"turned off in the settings", false, false, false},
        {"muted by the player already", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::test::TempDir dir;
        AppFlowWorld w(dir.path());
        // The setting is written only to turn it off; the other cases run on the default, with
        // nothing stored.
        if (!c.setting) PlayerOptions(w.world()).Set(PlayerOptions::kPauseUnfocused, 0);
        SoundManager& sound = SoundManager::Instance(w.world());
        w.t.Step();
        if (c.playerMuted) sound.MuteOn();
        BackgroundPause& pause = w.world().Extension<BackgroundPause>();
        // Changed is called directly, with true for going to the background and false for coming
        // back, so no real window has to lose focus.
        pause.Changed(true);
        EXPECT_EQ(sound.isPause, c.pausedInBackground);
        pause.Changed(false);
        // In the first case the pause goes false, true, false; in the third it stays true
        // throughout. Coming back must therefore undo only a pause that going away had caused.
        EXPECT_EQ(sound.isPause, c.playerMuted) << "back in front: as the player left it";
    }
}

}  // namespace
}  // namespace soramine::appflowtest
