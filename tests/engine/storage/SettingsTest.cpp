/*
 * Runs the settings store against real files in a temporary folder. Values are changed in memory,
 * written by Save, and usually read back through a second Settings on the same path, so that the
 * checks see what reached the disk. Other tests plant broken, mistyped or leftover files before
 * Load and then look at the folder listing and the collected log lines. The last group makes
 * writing fail and checks that neither the old file nor the values in memory are lost.
 */
#include "engine/storage/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "tests/support/temp/ReadOnlyPath.h"
#include "tests/support/temp/TempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The stream closes on return, so a Load that follows sees the
// complete text.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Each test gets its own folder, log and list of lines. Log lines are copied into strings because
// the listener receives only a view of the text.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        log_.AddListener([this](std::string_view line) { lines_.emplace_back(line); });
    }

    fs::path File() const { return dir_.path() / "settings.json"; }

    test::TempDir dir_;
    Log log_;
    std::vector<std::string> lines_;
};

TEST_F(SettingsTest, ValuesSurviveSaveAndLoadAndNothingIsWrittenBeforeSave) {
    Settings settings(File(), log_);
    settings.Load();
    settings.SetString("MUTESETTING", "ON");
    settings.SetString("name", "ソラミネ \"quoted\"\n");
    settings.SetInt("INSTALL", 9);
    settings.SetInt("low", INT_MIN);
    settings.SetInt("high", INT_MAX);
    settings.SetString("gone", "x");
    settings.DeleteKey("gone");
    // Setting a key again with the other kind replaces the value and its kind, so "retyped" must
    // come back as text.
    settings.SetInt("retyped", 1);
    settings.SetString("retyped", "now text");
    // The setters and DeleteKey change memory only; Save is what creates the file.
    EXPECT_FALSE(fs::exists(File()));

    ASSERT_TRUE(settings.Save());
    // A listing with this single name also shows that no temporary file stayed behind after a good
    // save.
    EXPECT_THAT(test::NamesIn(dir_.path()), ::testing::ElementsAre("settings.json"));

    Settings again(File(), log_);
    again.Load();
    EXPECT_EQ(again.GetString("MUTESETTING", "OFF"), "ON");
    EXPECT_EQ(again.GetString("name"), "ソラミネ \"quoted\"\n");
    EXPECT_EQ(again.GetInt("INSTALL", 1), 9);
    EXPECT_EQ(again.GetInt("low"), INT_MIN);
    EXPECT_EQ(again.GetInt("high"), INT_MAX);
    EXPECT_EQ(again.GetString("retyped"), "now text");
    EXPECT_FALSE(again.HasKey("gone"));
    // This key was never set, so the fallback passed in is what comes back.
    EXPECT_EQ(again.GetInt("OPENNINGSAVE", 9), 9);
    EXPECT_TRUE(lines_.empty());
}

TEST_F(SettingsTest, LoadDropsUnsavedChanges) {
    Settings settings(File(), log_);
    settings.SetInt("a", 1);
    ASSERT_TRUE(settings.Save());
    settings.SetInt("a", 2);
    settings.SetInt("b", 3);
    // Load replaces the values in memory instead of merging into them: "a" goes from 2 back to the
    // saved 1, and "b", which was never saved, disappears.
    settings.Load();
    EXPECT_EQ(settings.GetInt("a"), 1);
    EXPECT_FALSE(settings.HasKey("b"));
}

TEST_F(SettingsTest, AKeyOfTheOtherKindReadsAsTheFallback) {
    WriteText(File(), R"({"text": "5", "number": 3})");
    Settings settings(File(), log_);
    settings.Load();
    // The text "5" is not converted to a number: the key exists, but asking for the other kind
    // gives the fallback 7.
    EXPECT_EQ(settings.GetInt("text", 7), 7);
    EXPECT_EQ(settings.GetString("number", "none"), "none");
    EXPECT_TRUE(settings.HasKey("text"));
    EXPECT_EQ(settings.GetString("text"), "5");
    EXPECT_EQ(settings.GetInt("number"), 3);
}

TEST_F(SettingsTest, TextThatIsNotUtf8StillSaves) {
    Settings settings(File(), log_);
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one; unsplit, it would read as \xffb.
    settings.SetString("bad", std::string("a\xff"
                                          "b"));
    settings.SetInt("kept", 4);
    ASSERT_TRUE(settings.Save());

    Settings again(File(), log_);
    again.Load();
    EXPECT_EQ(again.GetString("bad"),
              "a\xEF\xBF\xBD"
              "b");  // U+FFFD stands in for the bad byte
    EXPECT_EQ(again.GetInt("kept"), 4);
}

struct BrokenCase {
    const char* name;
    std::string contents;
};

// The parameter comes in through WithParamInterface because SettingsTest already derives from
// Test, and TestWithParam would bring in that base a second time.
class BrokenSettingsTest : public SettingsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSettingsTest, IsMovedAsideWithOneLogLineAndDefaultsAreUsed) {
    WriteText(File(), GetParam().contents);
    // With number 1 taken, the new broken file has to become number 2 and must leave the earlier
    // copy untouched.
    WriteText(dir_.path() / "settings.json.broken-1", "an earlier one");

    Settings settings(File(), log_);
    settings.Load();
    EXPECT_FALSE(settings.HasKey("a"));
    EXPECT_EQ(settings.GetString("MUTESETTING", "OFF"), "OFF");
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(ReadText(dir_.path() / "settings.json.broken-2"), GetParam().contents);
    EXPECT_EQ(ReadText(dir_.path() / "settings.json.broken-1"), "an earlier one");
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_THAT(lines_[0], HasSubstr("settings.json.broken-2"));

    // Once the broken file is out of the way the store is usable again, and a save creates a fresh
    // file that loads normally.
    settings.SetInt("a", 1);
    ASSERT_TRUE(settings.Save());
    Settings again(File(), log_);
    again.Load();
    EXPECT_EQ(again.GetInt("a"), 1);
}

// The Array and Text rows are valid JSON, but their top level is not an object, so they are
// handled as broken like the unreadable ones.
INSTANTIATE_TEST_SUITE_P(Contents, BrokenSettingsTest,
                         ::testing::Values(BrokenCase{"Empty", ""}, BrokenCase{"Truncated", R"({"a": "ON)"},
                                           BrokenCase{"NotJson", "MUTESETTING=ON"},
                                           BrokenCase{"Array", R"(["a", 1])"}, BrokenCase{"Text", R"("a")"},
                                           BrokenCase{"NotUtf8", "{\"a\": \"\xff\"}"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// One value of a kind the store does not hold costs that key only: the player keeps the mute
// setting and the opening seen, and the next save writes the file without the odd key.
TEST_F(SettingsTest, AWrongTypedValueDropsOnlyItsKey) {
    // The last two values lie just outside what fits. 4294967296 is 2 to the power 32 and would
    // turn into 0 if cut to 32 bits; -2147483649 is one below INT_MIN.
    const struct {
        const char* value;
        const char* why;
    } cases[] = {
        {"1.5", "neither text nor an integer"},  {R"({"b": 1})", "neither text nor an integer"},
        {"true", "neither text nor an integer"}, {"null", "neither text nor an integer"},
        {"[1]", "neither text nor an integer"},  {"4294967296", "out of range"},
        {"-2147483649", "out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The rows share one fixture, so lines from the previous row would spoil the count of one
        // below.
        lines_.clear();
        // The odd key sits between two good ones, so reading must carry on past it as well as keep
        // what came before.
        WriteText(File(),
                  std::string(R"({"MUTESETTING": "ON", "x": )") + c.value + R"(, "OPENNINGSAVE": 1})");
        Settings settings(File(), log_);
        settings.Load();
        EXPECT_EQ(settings.GetString("MUTESETTING", "OFF"), "ON");
        EXPECT_EQ(settings.GetInt("OPENNINGSAVE", 9), 1);
        EXPECT_FALSE(settings.HasKey("x"));
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_THAT(lines_[0], HasSubstr(c.why));
        EXPECT_THAT(lines_[0], HasSubstr("\"x\""));
        EXPECT_THAT(test::NamesIn(dir_.path()), ::testing::ElementsAre("settings.json"));  // nothing aside

        ASSERT_TRUE(settings.Save());
        // Both sides are parsed before comparing, so spacing and key order in the written file do
        // not matter.
        EXPECT_EQ(nlohmann::json::parse(ReadText(File())),
                  nlohmann::json::parse(R"({"MUTESETTING": "ON", "OPENNINGSAVE": 1})"));
    }
}

// A file that breaks on every launch leaves the newest few copies, numbered on from the highest.
TEST_F(SettingsTest, OnlyTheNewestBrokenFilesAreKept) {
    WriteText(dir_.path() / "settings.json.broken-7", "seven");
    WriteText(dir_.path() / "settings.json.broken-x", "not one of ours");
    // Starting from 7, the five launches create numbers 8 to 12, and the three highest remain.
    // Numbers have to be compared as numbers: as text, "10" would sort before "9". Launch 4
    // therefore ends up in 12 and launch 2 in 10, while broken-x has no number and is left alone.
    for (int launch = 0; launch < 5; ++launch) {
        WriteText(File(), "{broken " + std::to_string(launch));
        Settings settings(File(), log_);
        settings.Load();
    }
    EXPECT_THAT(test::NamesIn(dir_.path()),
                ::testing::ElementsAre("settings.json.broken-10", "settings.json.broken-11",
                                       "settings.json.broken-12", "settings.json.broken-x"));
    EXPECT_EQ(ReadText(dir_.path() / "settings.json.broken-12"), "{broken 4");
    EXPECT_EQ(ReadText(dir_.path() / "settings.json.broken-10"), "{broken 2");
}

// A save killed before its rename leaves its temporary file; the next start removes it and
// nothing else.
TEST_F(SettingsTest, TemporaryFilesLeftByAKilledSaveAreRemovedAtLoad) {
    WriteText(File(), R"({"a": 1})");
    for (const char* name :
         {"settings.json.tmp-Ab3xYz", "settings.json.tmp-000000", "settings.json.tmp-short",
          "settings.json.tmp-toolong1", "other.json.tmp-Ab3xYz"})
        WriteText(dir_.path() / name, "{}");
    // The ending "folder" has six characters, just like the endings of the files that are removed,
    // so this entry survives only because it is a folder. The endings "short" and "toolong1" have
    // the wrong length, and the other.json file belongs to a different name.
    fs::create_directory(dir_.path() / "settings.json.tmp-folder");

    Settings settings(File(), log_);
    settings.Load();
    EXPECT_EQ(settings.GetInt("a"), 1);
    EXPECT_THAT(test::NamesIn(dir_.path()),
                ::testing::ElementsAre("other.json.tmp-Ab3xYz", "settings.json", "settings.json.tmp-folder",
                                       "settings.json.tmp-short", "settings.json.tmp-toolong1"));
    // One line for each of the two files removed.
    EXPECT_EQ(lines_.size(), 2u);
    EXPECT_THAT(lines_, ::testing::Contains(HasSubstr("removed settings.json.tmp-Ab3xYz")));
}

// The folder is renamed whole, so its contents survive under the new name and the path becomes
// free for a normal save.
TEST_F(SettingsTest, AFolderInPlaceOfTheFileIsMovedAside) {
    fs::create_directory(File());
    WriteText(File() / "inside", "kept");
    Settings settings(File(), log_);
    settings.Load();
    EXPECT_EQ(ReadText(dir_.path() / "settings.json.broken-1" / "inside"), "kept");
    EXPECT_EQ(lines_.size(), 1u);
    settings.SetInt("a", 1);
    EXPECT_TRUE(settings.Save());
}

// A save that fails half-way (here: the file size limit is hit while writing) leaves the old
// file as it was and no temporary file behind.
TEST_F(SettingsTest, AFailedWriteLeavesTheOldFileIntact) {
    Settings settings(File(), log_);
    settings.SetString("MUTESETTING", "OFF");
    ASSERT_TRUE(settings.Save());
    const std::string before = ReadText(File());

    // Makes the new file far larger than the 64 bytes allowed below, so the write is cut off.
    settings.SetString("long", std::string(4096, 'x'));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, which lets an ordinary
    // process raise the soft limit again afterwards.
    small.rlim_cur = 64;
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignoring it first
    // makes the write return an error that Save can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit is restored, because output from a
    // failing check could itself run into the limit when it goes to a file.
    bool saveResult = settings.Save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saveResult);
    EXPECT_EQ(ReadText(File()), before);
    EXPECT_THAT(test::NamesIn(dir_.path()), ::testing::ElementsAre("settings.json"));
    // A failed save does not drop the value from memory, so a later save can still write it.
    EXPECT_EQ(settings.GetString("long").size(), 4096u);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_THAT(lines_[0], HasSubstr("could not save"));
}

TEST_F(SettingsTest, SaveIntoAnUnwritableFolderFailsAndKeepsEverything) {
    fs::path folder = dir_.path() / "locked";
    fs::create_directory(folder);
    fs::path file = folder / "settings.json";
    Settings settings(file, log_);
    settings.SetInt("INSTALL", 1);
    ASSERT_TRUE(settings.Save());
    const std::string before = ReadText(file);

    settings.SetInt("INSTALL", 9);
    // Starts as true so that the check for false passes only if Save really returned false.
    bool saveResult = true;
    std::vector<std::string> names;
    {
        // The lock lasts until the closing brace. Where permissions do not bind, as is usual for
        // root, the test is skipped since the save would succeed.
        test::ReadOnlyPath locked(folder);
        if (!locked.works()) GTEST_SKIP() << "cannot make a folder read-only here";
        EXPECT_NO_THROW(saveResult = settings.Save());
        // Listed while the folder is still locked, to catch a temporary file left by the failed
        // save.
        names = test::NamesIn(folder);
    }
    EXPECT_FALSE(saveResult);
    EXPECT_EQ(ReadText(file), before);
    EXPECT_THAT(names, ::testing::ElementsAre("settings.json"));
    EXPECT_EQ(settings.GetInt("INSTALL"), 9);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_THAT(lines_[0], HasSubstr("could not save"));

    EXPECT_TRUE(settings.Save());  // writable again: the kept value goes out
    Settings again(file, log_);
    again.Load();
    EXPECT_EQ(again.GetInt("INSTALL"), 9);
}

// A broken file that cannot be moved aside must not be overwritten by the next save.
TEST_F(SettingsTest, ABrokenFileThatCannotBeMovedAsideIsNeverOverwritten) {
    fs::path folder = dir_.path() / "locked";
    fs::create_directory(folder);
    fs::path file = folder / "settings.json";
    WriteText(file, "{broken");
    Settings settings(file, log_);
    {
        test::ReadOnlyPath locked(folder);
        if (!locked.works()) GTEST_SKIP() << "cannot make a folder read-only here";
        // Renaming needs write access to the folder, so the broken file has to stay under its own
        // name here.
        settings.Load();
        settings.SetInt("a", 1);
        EXPECT_FALSE(settings.Save());
    }
    EXPECT_EQ(ReadText(file), "{broken");
    // The total is left open, but the first line must be the one from Load about the failed move.
    ASSERT_GE(lines_.size(), 2u);
    EXPECT_THAT(lines_[0], HasSubstr("could not move it aside"));

    ASSERT_TRUE(settings.Save());  // now the broken file goes aside first
    EXPECT_EQ(ReadText(folder / "settings.json.broken-1"), "{broken");
    Settings again(file, log_);
    again.Load();
    EXPECT_EQ(again.GetInt("a"), 1);
}

}  // namespace
}  // namespace eng
