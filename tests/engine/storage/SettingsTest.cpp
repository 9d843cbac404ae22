#include "engine/storage/Settings.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tests/support/temp/TempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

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
    settings.SetInt("retyped", 1);
    settings.SetString("retyped", "now text");
    EXPECT_FALSE(fs::exists(File()));

    ASSERT_TRUE(settings.Save());
    EXPECT_THAT(FolderNames(dir_.path()), ::testing::ElementsAre("settings.json"));

    Settings again(File(), log_);
    again.Load();
    EXPECT_EQ(again.GetString("MUTESETTING", "OFF"), "ON");
    EXPECT_EQ(again.GetString("name"), "ソラミネ \"quoted\"\n");
    EXPECT_EQ(again.GetInt("INSTALL", 1), 9);
    EXPECT_EQ(again.GetInt("low"), INT_MIN);
    EXPECT_EQ(again.GetInt("high"), INT_MAX);
    EXPECT_EQ(again.GetString("retyped"), "now text");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetInt("OPENNINGSAVE", 9), 9);
    EXPECT_TRUE(lines_.empty());
}

TEST_F(SettingsTest, LoadDropsUnsavedChanges) {
    Settings settings(File(), log_);
    settings.SetInt("a", 1);
    ASSERT_TRUE(settings.Save());
    settings.SetInt("a", 2);
    settings.SetInt("b", 3);
    settings.Load();
    EXPECT_EQ(settings.GetInt("a"), 1);
    EXPECT_FALSE(settings.HasKey("b"));
}

TEST_F(SettingsTest, AKeyOfTheOtherKindReadsAsTheFallback) {
    WriteText(File(), R"({"text": "5", "number": 3})");
    Settings settings(File(), log_);
    settings.Load();
    EXPECT_EQ(settings.GetInt("text", 7), 7);
    EXPECT_EQ(settings.GetString("number", "none"), "none");
    EXPECT_TRUE(settings.HasKey("text"));
    EXPECT_EQ(settings.GetString("text"), "5");
    EXPECT_EQ(settings.GetInt("number"), 3);
}

TEST_F(SettingsTest, TextThatIsNotUtf8StillSaves) {
    Settings settings(File(), log_);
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

class BrokenSettingsTest : public SettingsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSettingsTest, IsMovedAsideWithOneLogLineAndDefaultsAreUsed) {
    WriteText(File(), GetParam().contents);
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

    settings.SetInt("a", 1);
    ASSERT_TRUE(settings.Save());
    Settings again(File(), log_);
    again.Load();
    EXPECT_EQ(again.GetInt("a"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, BrokenSettingsTest,
    ::testing::Values(BrokenCase{"Empty", ""}, BrokenCase{"Truncated", R"({"a": "ON)"},
                      BrokenCase{"NotJson", "MUTESETTING=ON"}, BrokenCase{"Array", R"(["a", 1])"},
                      BrokenCase{"Text", R"("a")"}, BrokenCase{"Fraction", R"({"a": 1.5})"},
                      BrokenCase{"Nested", R"({"a": {"b": 1}})"}, BrokenCase{"Boolean", R"({"a": true})"},
                      BrokenCase{"Null", R"({"a": null})"}, BrokenCase{"TooBig", R"({"a": 4294967296})"},
                      BrokenCase{"TooSmall", R"({"a": -2147483649})"},
                      BrokenCase{"NotUtf8", "{\"a\": \"\xff\"}"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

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

    settings.SetString("long", std::string(4096, 'x'));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 64;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool saveResult = settings.Save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saveResult);
    EXPECT_EQ(ReadText(File()), before);
    EXPECT_THAT(FolderNames(dir_.path()), ::testing::ElementsAre("settings.json"));
    EXPECT_EQ(settings.GetString("long").size(), 4096u);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_THAT(lines_[0], HasSubstr("could not save"));
}

// Makes a folder unwritable for this process: by its mode, and where that does not bind (root), by
// the file system's immutable flag. Undone by the destructor.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(const fs::path& folder) : folder_(folder) {
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
        if (Writable()) SetImmutable(true);
        works_ = !Writable();
    }
    ~ReadOnlyFolder() {
        if (immutable_) SetImmutable(false);
        fs::permissions(folder_, fs::perms::owner_all);
    }
    bool works() const { return works_; }

  private:
    bool Writable() const { return ::access(folder_.c_str(), W_OK) == 0 && Probe(); }
    bool Probe() const {
        fs::path probe = folder_ / ".probe";
        int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }
    void SetImmutable(bool on) {
        int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) immutable_ = on;
        }
        ::close(fd);
    }

    fs::path folder_;
    bool immutable_ = false;
    bool works_ = false;
};

TEST_F(SettingsTest, SaveIntoAnUnwritableFolderFailsAndKeepsEverything) {
    fs::path folder = dir_.path() / "locked";
    fs::create_directory(folder);
    fs::path file = folder / "settings.json";
    Settings settings(file, log_);
    settings.SetInt("INSTALL", 1);
    ASSERT_TRUE(settings.Save());
    const std::string before = ReadText(file);

    settings.SetInt("INSTALL", 9);
    bool saveResult = true;
    std::vector<std::string> names;
    {
        ReadOnlyFolder locked(folder);
        if (!locked.works()) GTEST_SKIP() << "cannot make a folder read-only here";
        EXPECT_NO_THROW(saveResult = settings.Save());
        names = FolderNames(folder);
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
        ReadOnlyFolder locked(folder);
        if (!locked.works()) GTEST_SKIP() << "cannot make a folder read-only here";
        settings.Load();
        settings.SetInt("a", 1);
        EXPECT_FALSE(settings.Save());
    }
    EXPECT_EQ(ReadText(file), "{broken");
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
