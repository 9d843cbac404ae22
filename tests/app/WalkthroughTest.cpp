/*
 * Checks walkthrough scripts, line by line programs that tap, wait and test a scene, from reading
 * to playing. The parse tests need no world, since a bad word or number must be refused before a
 * step runs. The run tests use Player, which loads a small scene and calls the walkthrough before
 * each frame until it ends or fails. The scene's buttons and triggers call ops on Probe, whose
 * recorded times show which press arrived and when. Failures are compared by text, because the
 * file name and line number are part of the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/Walkthrough.h"
#include "tests/support/TestWorld.h"
#include "tests/support/temp/TempDir.h"

namespace {

using soramine::Walkthrough;
using ::testing::HasSubstr;

TEST(WalkthroughParseTest, BadLinesAreNamed) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\njump UI\n", "w.txt:2: unknown action \"jump\""},
        {"tap\n", "w.txt:1: wrong number of words for tap"},
        {"# fine\n\ntap \"Main Camera\n", "w.txt:3: a quote is not closed"},
        {"until weather sunny\n", "w.txt:1: unknown condition \"weather\""},
        {"drag A 1 2 3 4\n", "w.txt:1: wrong number of words for drag"},
        // Numbers are checked when the file is read, before anything runs.
        {"wait 1\ndrag A 1 2 1e18\n",
         "w.txt:2: drag: the frame count must be a whole number from 1 to 600, not 1e18"},
        {"drag A 1 2 2000000000\n", "w.txt:1: drag: the frame count must be"},
        {"pinch A 10 20 0\n", "w.txt:1: pinch: the frame count must be"},
        {"drag A 1e39 0\n", "w.txt:1: drag: dx 1e39 is out of range"},
        {"wait 1e300\n", "w.txt:1: wait: the time 1e300 is out of range"},
        {"wait -1\n", "w.txt:1: wait: the time -1 is out of range"},
        {"wait soon\n", "w.txt:1: wait: the time is not a number: soon"},
        {"tap-at 0 nan\n", "w.txt:1: tap-at: y is not a number: nan"},
        {"until gone A -1e18\n", "w.txt:1: until: the time-out -1e18 is out of range"},
        {"until text A \"hello\" soon\n", "w.txt:1: until: the time-out is not a number: soon"},
        {"until setting ENDINGSAVE 1 soon\n", "w.txt:1: until: the time-out is not a number: soon"},
        {"taps A 2000000000\n", "w.txt:1: taps: the tap count must be"},
        {"advance A -1\n", "w.txt:1: advance: the tap count must be"},
        {"tap-word Box おやすみ soon\n", "w.txt:1: tap-word: the time-out is not a number: soon"},
        {"circle A 160\n", "w.txt:1: wrong number of words for circle"},
        {"circle A 0 3\n", "w.txt:1: circle: the radius 0 is out of range"},
        {"circle A 160 1000000\n", "w.txt:1: circle: the turn count must be a whole number from 1 to 50"},
        {"circle A 160 2 2\n", "w.txt:1: circle: the frame count must be a whole number from 3 to 600"},
        {"hold A\n", "w.txt:1: wrong number of words for hold"},
        {"hold A soon\n", "w.txt:1: hold: the time is not a number: soon"},
        {"hold A 61\n", "w.txt:1: hold: the time 61 is out of range (0 to 60)"},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a message left by an earlier one cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(Walkthrough::Parse(c.text, "w.txt", error)) << c.text;
        // Only a part has to match, which is why some entries stop at words such as "the frame
        // count must be".
        EXPECT_THAT(error, HasSubstr(c.error)) << c.text;
    }
    std::string error;
    // Of these four lines only tap and wait become steps: the comment, the blank line and the
    // words after the second # leave nothing, so the count is 2.
    auto ok =
        Walkthrough::Parse("# a comment\n\ntap \"Main Camera\"  # trailing\nwait 0.5\n", "w.txt", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->stepCount(), 2u);
}

// A button that hides a panel, and a second button that loads another scene.
constexpr const char* kScene = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Panel", "size": [200, 200], "components": [{"type": "Image", "sprite": "ui/panel"}]},
  {"name": "Hide", "position": [0, -300], "size": [100, 60],
   "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": "Go", "op": "Ping"}]}]},
  {"name": "Go", "position": [0, 300], "size": [100, 60], "components": [{"type": "Image"}, {"type": "Probe"}]},
  {"name": "Count", "position": [200, 0], "size": [100, 60],
   "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": "Go", "op": "Count"}]}]},
  {"name": "Label", "position": [-200, 0], "size": [100, 60], "components": [{"type": "Text", "text": "おはよう世界"}]},
  {"name": "Covered", "position": [0, -500], "size": [80, 80], "components": [{"type": "Image"}]},
  {"name": "Lid", "position": [0, -500], "size": [120, 120], "components": [{"type": "Image"}]},
  {"name": "Handle", "position": [-200, 300], "size": [100, 60],
   "components": [{"type": "Image"}, {"type": "EventTrigger", "pointerDown": [{"target": "Go", "op": "Down"}],
                                      "pointerUp": [{"target": "Go", "op": "Up"}]}]}
]})";

// Deactivates "Panel" when pinged; taps on "Go" load the scene "Next".
class Probe : public eng::Component {
    ENG_COMPONENT(Probe)
public:
    // These names are what the scene's "op" entries refer to; a renamed op has to change in the
    // scene text as well.
    static void Describe(eng::ClassBuilder<Probe>& c) {
        c.Op("Ping", &Probe::Ping).Op("Count", &Probe::Count).Op("Down", &Probe::Down).Op("Up", &Probe::Up);
    }
    // The result of FindPath is used unchecked, so a scene that sends Ping must have a "Panel" at
    // its root.
    void Ping() { world().FindPath("Panel")->SetActive(false); }
    // Stores the world's time instead of a plain count, so tests can measure the gaps between
    // presses as well as their number.
    void Count() { clicks.push_back(world().clock().time()); }
    void Down() { downs.push_back(world().clock().time()); }
    void Up() { ups.push_back(world().clock().time()); }
    std::vector<double> clicks, downs, ups;
};

// A test world with the scene above loaded as "First". Several Play calls on one Player go on in
// the same world, so what an earlier script hid stays hidden and the clock runs on.
struct Player {
    eng::TestWorld tw;
    Player() {
        // Probe has to be registered before the load, because the scene names it as a component
        // type.
        tw->classes().Register<Probe>();
        tw.layouts().Add(eng::LayoutSource::Kind::Scene, "Next", R"({"objects": []})");
        tw.Load(kScene, "First");
    }
    // Plays to the end; returns the walkthrough's error (empty on success).
    std::string Play(const std::string& text, int maxFrames = 2000, const std::string& name = "w.txt") {
        std::string error;
        // The name appears in front of each error, and included files are looked for beside it.
        auto w = Walkthrough::Parse(text, name, error);
        // A script that cannot be read gives its error in the same way as one that fails while
        // playing, so callers compare one string for both.
        if (!w) return error;
        // The walkthrough acts first and the world steps after it; when BeforeFrame returns false
        // no further frame is run. The frame limit keeps a script that never ends from hanging the
        // test, and gives "did not finish".
        for (int i = 0; i < maxFrames && w->BeforeFrame(tw.world()); ++i)
            tw.Step();
        if (w->failed()) return w->error();
        return w->finished() ? "" : "did not finish";
    }
};

TEST(WalkthroughParseTest, AFolderIsNotAWalkthrough) {
    std::string error;
    // The path is joined from two adjacent string literals, so SORAMINE_SOURCE_DIR must itself be
    // a quoted literal.
    EXPECT_FALSE(Walkthrough::Load(SORAMINE_SOURCE_DIR "/tests/walkthroughs", error));
    EXPECT_THAT(error, HasSubstr("tests/walkthroughs: not a file"));
    EXPECT_FALSE(Walkthrough::Load(SORAMINE_SOURCE_DIR "/tests/walkthroughs/none.txt", error));
    EXPECT_THAT(error, HasSubstr("none.txt: cannot be read"));
}

TEST(WalkthroughRunTest, TapsWaitsAndExpectations) {
    Player run;
    EXPECT_EQ(run.Play("expect scene First\n"
                       "expect active Panel\n"
                       "tap Hide\n"
                       "until inactive Panel 2\n"
                       "wait 0.5\n"
                       "expect inactive Panel\n"),
              "");
    // Nearly all of this is the 0.5 s wait; the tap and the until add a few frames, so 0.45 to
    // 0.65 s passes. A longer time would mean that the until went on after the panel was already
    // hidden.
    EXPECT_NEAR(run.tw->clock().time(), 0.55, 0.1);
}

TEST(WalkthroughRunTest, WhatThePlayerSeesCanBeExpected) {
    // Lid has the same centre as Covered, is larger (120 against 80) and comes later in the scene,
    // so it takes the taps meant for Covered.
    Player run;
    EXPECT_EQ(run.Play("expect tappable Hide\n"
                       "expect untappable Covered\n"  // the lid lies over it
                       "expect tappable Lid\n"
                       "expect text Label 世界\n"
                       "until text Label \"おはよう世界\" 1\n"
                       "expect sprite Panel ui/panel\n"
                       "tap Hide\n"
                       "until inactive Panel 2\n"),
              "");
}

// Bubbles found by what they say: the first "おやすみ" lies under a lid, so the second is tapped.
TEST(WalkthroughRunTest, AWordIsTappedWhereNothingCoversIt) {
    Player run;
    // Replaces the first scene. Button "a" sends Count and button "b" sends Ping, so the two
    // bubbles with the same word can be told apart by what happens. This Panel is small and far
    // from both, there only to be hidden by Ping.
    run.tw.Load(R"({"objects": [
      {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
      {"name": "Panel", "size": [10, 10], "position": [300, 500], "components": [{"type": "Image"}]},
      {"name": "Go", "components": [{"type": "Probe"}]},
      {"name": "Box", "size": [600, 600], "children": [
        {"name": "a", "position": [0, 200], "size": [100, 60],
         "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": "Go", "op": "Count"}]}],
         "children": [{"name": "Word", "components": [{"type": "Text", "text": "おやすみ"}]}]},
        {"name": "lid", "position": [0, 200], "size": [120, 80], "components": [{"type": "Image"}]},
        {"name": "b", "position": [0, -200], "size": [100, 60],
         "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": "Go", "op": "Ping"}]}],
         "children": [{"name": "Word", "components": [{"type": "Text", "text": "おやすみ"}]}]}
      ]}
    ]})",
                "Words");
    // The panel going inactive shows that "b" was tapped.
    EXPECT_EQ(run.Play("tap-word Box おやすみ\nuntil inactive Panel 1\n"), "");
    // No click time means that the covered "a" was never reached.
    EXPECT_TRUE(run.tw.Get<Probe>("Go").clicks.empty());
    // The word is nowhere in the box, so the step keeps looking for its 0.5 s and then fails with
    // the word and the box in its message.
    EXPECT_THAT(run.Play("tap-word Box しごと 0.5\n"),
                HasSubstr("nothing in \"Box\" showed \"しごと\" within 0.5 s"));
}

TEST(WalkthroughRunTest, RepeatedTapsComeAQuarterSecondApart) {
    // Text windows lock for 0.2 s after a tap: taps any closer would be lost.
    Player run;
    EXPECT_EQ(run.Play("taps Count 4\n"), "");
    // The tapped button is "Count", but its onClick is sent to "Go", so the times are kept by the
    // Probe there.
    const auto& clicks = run.tw.Get<Probe>("Go").clicks;
    // Must hold before the loop: with fewer than two clicks there would be no gap to compare and
    // the loop would pass without testing anything.
    ASSERT_EQ(clicks.size(), 4u);
    for (std::size_t i = 1; i < clicks.size(); ++i)
        EXPECT_NEAR(clicks[i] - clicks[i - 1], 0.25, 0.02) << i;
}

// A held press: one press, released once the time has passed, and the next line waits for it.
TEST(WalkthroughRunTest, AHoldKeepsTheFingerDownForItsTime) {
    Player run;
    EXPECT_EQ(run.Play("hold Handle 1.5\nhold Handle 0.5\n"), "");
    const Probe& probe = run.tw.Get<Probe>("Go");
    // Exactly one press and one release for each hold; the indexes below rely on it.
    ASSERT_EQ(probe.downs.size(), 2u);
    ASSERT_EQ(probe.ups.size(), 2u);
    EXPECT_NEAR(probe.ups[0] - probe.downs[0], 1.5, 0.02);
    EXPECT_NEAR(probe.ups[1] - probe.downs[1], 0.5, 0.02);
    // The second press may come at the same clock time as the first release, but not before it.
    EXPECT_GE(probe.downs[1], probe.ups[0]);
    // Handle's triggers name only Down and Up, so a time in here would mean that the finger had
    // landed on the Count button.
    EXPECT_TRUE(probe.clicks.empty());
    EXPECT_THAT(run.Play("hold Nowhere 1\n"), HasSubstr("w.txt:1: no active object at \"Nowhere\""));
}

TEST(WalkthroughRunTest, FailuresNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 0.1\nexpect scene Other\n", "w.txt:2: the scene is \"First\", not \"Other\""},
        {"tap Nowhere\n", "w.txt:1: no active object at \"Nowhere\""},
        {"until gone Panel 1\n", "w.txt:1: still not so after 1 s: \"Panel\" is active"},
        {"expect progress 1 stageclear_flg 1\n", "w.txt:1:"},
        {"expect progress 1 nosuch 1\n", "no column \"nosuch\""},
        {"expect untappable Hide\n", "w.txt:1: a tap on \"Hide\" reaches it"},
        {"expect tappable Covered\n", "w.txt:1: a tap on \"Covered\" does not reach it"},
        {"tap Hide\nuntil inactive Panel 2\nexpect tappable Panel\n", "w.txt:3: \"Panel\" is not shown"},
        {"expect text Label 宇宙\n", "w.txt:1: \"Label\" shows \"おはよう世界\""},
        {"expect sprite Label ui/panel\n", "\"Label\" has no picture"},
        {"until sprite Panel ui/other 0.5\n", "still not so after 0.5 s: \"Panel\" shows \"ui/panel\""},
    };
    for (const auto& c : cases) {
        // A new world for each case, because one of the scripts hides the panel that others expect
        // to be active.
        Player run;
        EXPECT_THAT(run.Play(c.text), HasSubstr(c.error)) << c.text;
    }
}

// A whole game is made of chapters: "include FILE SCENE" plays a chapter's lines after its first
// "until scene SCENE", so the title and stage select that lead to it in its own run are left out.
TEST(WalkthroughIncludeTest, AnIncludedChapterPlaysFromItsSceneAndFailuresNameItsOwnLine) {
    eng::test::TempDir dir;
    // Each file is closed when its statement ends, so it is complete before a walkthrough reads
    // it.
    auto write = [&](const char* name, const char* text) { std::ofstream(dir.path() / name) << text; };
    write("chapter.txt",
          "until scene TitleScene 1\ntap Nowhere\nuntil scene First 1\ntap Hide\nuntil inactive Panel 2\n"
          "expect gone Panel\n");
    write("bad.txt", "wait 1\njump UI\n");
    // Includes itself, so reading it ends only through the limit on nesting.
    write("loop.txt", "include loop.txt\n");
    // This file is never written. Its text is handed over directly, and the path serves to name
    // errors and to find the included files.
    const std::string main = (dir.path() / "whole.txt").string();

    {
        Player run;
        // The included part taps "Hide" (the panel goes) and fails on its own last line.
        EXPECT_THAT(run.Play("wait 0.1\ninclude chapter.txt First\n", 2000, main),
                    HasSubstr("chapter.txt:6: \"Panel\" is inactive"));
        // Shows that the chapter's tap was really played and not only its last line.
        EXPECT_FALSE(run.tw.world().FindPath("Panel")->activeInHierarchy());
    }
    {
        Player run;  // the whole file: its first line already fails
        EXPECT_THAT(run.Play("include chapter.txt\n", 2000, main),
                    HasSubstr("chapter.txt:1: still not so after 1 s"));
    }
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\ninclude none.txt\n", "whole.txt:2: in the included file: "},
        {"include chapter.txt Nowhere\n", "chapter.txt has no line \"until scene Nowhere\""},
        {"include bad.txt\n", "bad.txt:2: unknown action \"jump\""},
        {"include loop.txt\n", "includes nested too deep"},
        {"include\n", "wrong number of words for include"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Walkthrough::Parse(c.text, main, error)) << c.text;
        EXPECT_THAT(error, HasSubstr(c.error)) << c.text;
    }
}

}  // namespace
