// The shared harness itself: a scene from a fixture folder, taps by path, and what it records.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixtures.h"

namespace uitest {
namespace {

struct FolderWorld : eng::TestWorld {
    FolderWorld() : eng::TestWorld(std::filesystem::path(SORAMINE_SOURCE_DIR) / "tests/fixtures/ui_harness") {
        // Done in the constructor so that the class is known before a test loads a scene.
        world().classes().Register<Recorder>();
    }
};

TEST(Harness, TapsByPathAndRecordsMessagesLogLinesAndSceneLoads) {
    FolderWorld t;
    t.LoadScene("Menu");
    EXPECT_EQ(t.sceneLoads(), std::vector<std::string>{"Menu"});
    EXPECT_FLOAT_EQ(t.CanvasPointOf("UI/Open").y, 300);
    EXPECT_FLOAT_EQ(t.ScreenPointOf("UI/Quit").y, 560 + 300);  // screen y runs down

    t.Tap("UI/Open");
    ASSERT_EQ(t.messages().size(), 1u);
    EXPECT_EQ(t.messages()[0].target, "STAGE1");
    EXPECT_EQ(t.messages()[0].op, "MenuOpen");
    EXPECT_EQ(std::get<int>(t.messages()[0].arg), 7);
    // The records pile up until ClearRecords(), so this count goes to 1, then 2, and stays at 2
    // after the tap on Quit.
    EXPECT_EQ(t.CountSent("STAGE1", "MenuOpen"), 1);

    t.Tap("UI/Open/Label");  // the label lets the tap through to its button
    EXPECT_EQ(t.CountSent("STAGE1", "MenuOpen"), 2);

    t.Tap("UI/Quit");  // the override rebinds the template's button
    EXPECT_EQ(t.CountSent("STAGE1", "MenuOpen"), 2);
    EXPECT_TRUE(t.Logged("leaving for Title"));
    EXPECT_EQ(t.sceneLoads(), (std::vector<std::string>{"Menu", "Title"}));
    EXPECT_EQ(t->activeSceneName(), "Title");

    t.ClearRecords();
    EXPECT_TRUE(t.messages().empty());
    EXPECT_TRUE(t.logLines().empty());
    EXPECT_TRUE(t.sceneLoads().empty());
}

TEST(Harness, RunCoversWholeFramesOfTheFixedStep) {
    eng::TestWorld t;
    struct Case {
        double seconds;
        std::uint64_t frames;
    };
    // The time is rounded up to whole frames of 1/60 s: 0.01 s is 0.6 of a frame and runs one,
    // while 0 runs none. Exactly 1/60 must stay one frame, so rounding error may not push it to
    // two.
    for (auto c : {Case{0.5, 30}, Case{1.0 / 60, 1}, Case{0.01, 1}, Case{0, 0}, Case{2.0, 120}}) {
        SCOPED_TRACE(c.seconds);
        auto before = t->frameCount();
        t.Run(c.seconds);
        EXPECT_EQ(t->frameCount() - before, c.frames);
    }
}

TEST(Harness, AMissingObjectFailsTheTest) {
    eng::TestWorld t;
    auto tapNowhere = [&] {
        // Tap() may throw as well as report a failure. The exception is swallowed so that
        // EXPECT_NONFATAL_FAILURE can check the report, which must be exactly one nonfatal failure
        // containing this text.
        try {
            t.Tap("Nowhere");
        } catch (const std::runtime_error&) {
        }
    };
    EXPECT_NONFATAL_FAILURE(tapNowhere(), "no object at \"Nowhere\"");
}

}  // namespace
}  // namespace uitest
