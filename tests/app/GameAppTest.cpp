/*
 * Runs the whole app one frame at a time and checks its frame count, exit codes and stored files.
 * RunInSteps makes the calls in their required order, Start, Frame until it returns false, then
 * Finish, and collects the results in a SteppedRun. Each test gives it options that point the save
 * folder into a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "app/GameApp.h"
#include "tests/support/temp/TempDir.h"

namespace soramine {
namespace {

// The program run in parts, as the browser's front end drives it: start, one frame at a time, finish.
struct SteppedRun {
    // Set only when Start refuses; frames and exitCode then keep their first values, 0 and -1.
    std::optional<int> startFailure;
    int frames = 0;
    int exitCode = -1;
};

SteppedRun RunInSteps(Options options) {
    GameApp app(std::move(options));
    SteppedRun run;
    run.startFailure = app.Start();
    if (run.startFailure) return run;
    // Counts only the calls that return true; the one that ends the run is not a frame.
    while (app.Frame())
        ++run.frames;
    // A finished run stays finished.
    EXPECT_FALSE(app.Frame());
    run.exitCode = app.Finish();
    return run;
}

// The options hold only the path, so the TempDir must outlive the run.
Options Headless(const eng::test::TempDir& save) {
    Options options;
    options.headless = true;
    options.saveDir = save.path().string();
    return options;
}

TEST(GameAppTest, ARunInStepsPlaysTheFixedFramesAndEndsLikeRun) {
    eng::test::TempDir save;
    Options options = Headless(save);
    options.quitAfter = 0.5;
    const SteppedRun run = RunInSteps(options);
    ASSERT_FALSE(run.startFailure);
    EXPECT_EQ(run.frames, 30);  // half a second of 1/60 s steps
    EXPECT_EQ(run.exitCode, 0);
    // The boot stored its first settings in the save folder, as a whole run does.
    EXPECT_TRUE(std::filesystem::exists(save.path() / "settings.json"));
}

TEST(GameAppTest, AWalkthroughInStepsReportsItsResultAtTheFinish) {
    struct Case {
        const char* lines;
        int exitCode;
        int leastFrames;
    };
    // At 60 frames a second a wait of 0.1 s takes 6 frames, and the line before it can only add to
    // that, so 6 is a lower limit.
    const Case cases[] = {
        {"until scene TitleScene 10\nwait 0.1\n", 0, 6},
        {"expect scene NoSuchScene\n", 1, 0},  // fails before the first frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        eng::test::TempDir dir;
        const auto file = dir.path() / "walk.txt";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the app reads it.
        std::ofstream(file) << c.lines;
        Options options;
        options.saveDir = (dir.path() / "save").string();
        options.walkthrough = file.string();
        const SteppedRun run = RunInSteps(options);
        ASSERT_FALSE(run.startFailure);
        EXPECT_GE(run.frames, c.leastFrames);
        EXPECT_EQ(run.exitCode, c.exitCode);
    }
}

TEST(GameAppTest, ARunThatCannotStartGivesItsExitCodeAtStart) {
    eng::test::TempDir save;
    struct Case {
        const char* what;
        Options options;
        int exitCode;
    };
    Options noQuit = Headless(save);
    Options noScene = Headless(save);
    // With an end given, the unknown scene is the only thing left to refuse.
    noScene.quitAfter = 1;
    noScene.scene = "NoSuchScene";
    Options noWalkthrough = Headless(save);
    noWalkthrough.walkthrough = (save.path() / "missing.txt").string();
    // A run without an end gives 2, while a scene or file that is not there gives 1.
    const Case cases[] = {
        {"headless without an end", noQuit, 2},
        {"an unknown scene", noScene, 1},
        {"a missing walkthrough", noWalkthrough, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SteppedRun run = RunInSteps(c.options);
        ASSERT_TRUE(run.startFailure);
        EXPECT_EQ(*run.startFailure, c.exitCode);
        EXPECT_EQ(run.frames, 0);
    }
}

}  // namespace
}  // namespace soramine
