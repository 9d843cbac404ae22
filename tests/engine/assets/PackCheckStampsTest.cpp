/*
 * Checks that a pack which once passed its check is recognised later from a stamp file, and that a
 * changed pack or a bad stamp file is not taken as known. The tests work on one pack and one stamp
 * path in a scratch folder. Remember stores the stamp, and a new PackCheckStamps on the same path
 * stands for the next run. Log lines are collected so a silent miss can be told from a reported
 * one.
 */
#include "engine/assets/PackCheckStamps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tests/support/temp/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using assets_test::ScratchDir;

// dir must stay declared before pack and stamps, whose initialisers build on it.
struct Stamped : testing::Test {
    ScratchDir dir;
    eng::Log log;
    std::vector<std::string> lines;
    fs::path pack = dir / "pack";
    fs::path stamps = dir / "checks.txt";

    void SetUp() override {
        log.AddListener([this](std::string_view line) { lines.emplace_back(line); });
        // Bigger than the two checked ends, so a change in the middle goes unseen by design.
        ScratchDir::Write(pack, std::vector<std::uint8_t>(300 * 1024, 7));
    }
};

TEST_F(Stamped, AnUnchangedPackIsKnownAcrossRunsAndAChangedOneIsNot) {
    {
        eng::PackCheckStamps first(stamps, log);
        EXPECT_FALSE(first.Known(pack));
        first.Remember(pack);
        EXPECT_TRUE(first.Known(pack));
    }
    EXPECT_TRUE(eng::PackCheckStamps(stamps, log).Known(pack));

    struct Change {
        const char* what;
        // Offset of the byte to flip; not used when grow is set.
        std::size_t at;
        bool grow;
    } changes[] = {{"header", 10, false}, {"last pages", 300 * 1024 - 5, false}, {"size", 0, true}};
    for (const Change& change : changes) {
        auto bytes = ScratchDir::Read(pack);
        // Taken before the write, which would move it.
        const auto time = fs::last_write_time(pack);
        if (change.grow)
            bytes.push_back(1);
        else
            bytes[change.at] ^= 0xff;
        ScratchDir::Write(pack, bytes);
        fs::last_write_time(pack, time);  // a copy that keeps the time still counts as changed
        eng::PackCheckStamps later(stamps, log);
        EXPECT_FALSE(later.Known(pack)) << change.what;
        // The changed pack becomes the known one, so each case is compared with the case before
        // it.
        later.Remember(pack);
        EXPECT_TRUE(eng::PackCheckStamps(stamps, log).Known(pack)) << change.what;
    }
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(eng::PackCheckStamps(stamps, log).Known(dir / "missing"));
}

TEST_F(Stamped, ABadStampFileMeansAFullCheckWithALogLine) {
    for (const char* text :
         {"not stamps\n", "soramine pack checks 1\n12 x\n", "soramine pack checks 1\n1 2 3\n"}) {
        ScratchDir::Write(stamps, text);
        lines.clear();
        eng::PackCheckStamps bad(stamps, log);
        EXPECT_FALSE(bad.Known(pack)) << text;
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find("checked in full"), std::string::npos) << lines[0];
        // The next good check replaces the bad file.
        bad.Remember(pack);
        EXPECT_TRUE(eng::PackCheckStamps(stamps, log).Known(pack)) << text;
    }

    // A stamp file that cannot be written is only a log line.
    fs::create_directories(dir / "blocked");
    eng::PackCheckStamps unwritable(dir / "blocked", log);
    // Cleared after construction, so only a line logged by Remember can satisfy the check.
    lines.clear();
    unwritable.Remember(pack);
    EXPECT_FALSE(lines.empty());
}

}  // namespace
