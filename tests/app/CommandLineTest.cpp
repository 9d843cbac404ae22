/*
 * Checks how command line words become options, and that a bad line gives an exact message. Both
 * tests go through Parse, which builds the argument list the way main would get it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace {

soramine::ParsedOptions Parse(std::vector<const char*> args) {
    // The first argument is the program's own name, so the options under test start at index 1.
    args.insert(args.begin(), "soramine");
    return soramine::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, EveryOption) {
    auto p = Parse({"--data", "d", "--save", "s", "--headless", "--scene", "Stage1", "--walkthrough", "w.txt",
                    "--screenshot", "a.png", "--at", "2.5", "--quit-after", "10", "--seed", "42", "--log"});
    // Stops here on an error, so the optional times below are not read from a failed parse.
    ASSERT_EQ(p.error, "");
    const auto& o = p.options;
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.saveDir, "s");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Stage1");
    EXPECT_EQ(o.walkthrough, "w.txt");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(*o.at, 2.5);
    EXPECT_DOUBLE_EQ(*o.quitAfter, 10);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.log);
}

TEST(CommandLineTest, MistakesAreNamed) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // A negative time is refused in the same words as one that is no number.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--scene"}, "--scene needs a value"},
        {{"--quit-after", "soon"}, "--quit-after takes a number of seconds, not \"soon\""},
        {{"--quit-after", "-1"}, "--quit-after takes a number of seconds, not \"-1\""},
        {{"--seed", "x1"}, "--seed takes a whole number, not \"x1\""},
        {{"--screenshot", "a.png"}, "--screenshot needs --at SECONDS"},
        {{"--at", "3"}, "--at goes with --screenshot FILE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parse(c.args).error, c.error) << c.args.front();
    }
}

}  // namespace
