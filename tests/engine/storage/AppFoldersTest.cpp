/*
 * Checks how the data folder and the save folder are picked from two arguments, a default data
 * folder, an XDG value and a home folder. A table feeds mixes of these sources to Resolve and
 * compares the resulting paths, or expects no result at all. A separate test then calls
 * CreateSaveFolder inside a real temporary folder and reads the log to tell success from failure.
 */
#include "engine/storage/AppFolders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.h"
#include "tests/support/temp/TempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// The sources are filled by position: data argument, save argument, default data folder, XDG
// value, home. Where save is null, data is null too.
struct FolderCase {
    const char* name;
    AppFolderSources sources;
    const char* data;  // expected
    const char* save;  // expected; nullptr when nothing can be resolved
};

class AppFoldersResolveTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(AppFoldersResolveTest, PicksTheFolders) {
    const FolderCase& c = GetParam();
    std::optional<AppFolders> folders = AppFolders::Resolve(c.sources);
    // Leaves before the path comparisons, because a path must not be built from a null pointer.
    if (c.save == nullptr) {
        EXPECT_FALSE(folders.has_value());
        return;
    }
    ASSERT_TRUE(folders.has_value());
    EXPECT_EQ(folders->data(), fs::path(c.data));
    EXPECT_EQ(folders->save(), fs::path(c.save));
    EXPECT_EQ(folders->settingsFile(), fs::path(c.save) / "settings.json");
}

// A save argument is taken as it stands, while an XDG value gains /soramine. With XDG "rel/xdg"
// and home "/home/p" the relative value is passed over, which gives /home/p/.local/share/soramine.
// The names become part of the test names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Sources, AppFoldersResolveTest,
    ::testing::Values(
        FolderCase{"SaveArgumentWins",
                   {"/packs", "/tmp/mysave", "/opt/data", "/xdg", "/home/p"},
                   "/packs",
                   "/tmp/mysave"},
        FolderCase{"XdgDataHome",
                   {std::nullopt, std::nullopt, "/opt/data", "/xdg", "/home/p"},
                   "/opt/data",
                   "/xdg/soramine"},
        FolderCase{"HomeWhenNoXdg",
                   {std::nullopt, std::nullopt, "/opt/data", "", "/home/p"},
                   "/opt/data",
                   "/home/p/.local/share/soramine"},
        FolderCase{"RelativeXdgIsIgnored",
                   {std::nullopt, std::nullopt, "/opt/data", "rel/xdg", "/home/p"},
                   "/opt/data",
                   "/home/p/.local/share/soramine"},
        FolderCase{
            "EmptyArgumentsCountAsAbsent", {"", "", "/opt/data", "/xdg", ""}, "/opt/data", "/xdg/soramine"},
        FolderCase{"RelativeSaveArgumentIsKept", {"data", "saves", "/opt/data", "", ""}, "data", "saves"},
        FolderCase{"NoWhereToSave", {std::nullopt, std::nullopt, "/opt/data", "", ""}, nullptr, nullptr},
        FolderCase{"RelativeHomeIsNoWhere",
                   {std::nullopt, std::nullopt, "/opt/data", "", "home"},
                   nullptr,
                   nullptr}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(AppFoldersTest, CreatesTheSaveFolderOrSaysWhyNot) {
    test::TempDir dir;
    Log log;
    std::vector<std::string> lines;
    log.AddListener([&lines](std::string_view line) { lines.emplace_back(line); });

    // Neither a nor b exists yet, so three levels have to be created.
    auto nested =
        AppFolders::Resolve({std::nullopt, std::nullopt, "/opt/data", (dir.path() / "a/b").string(), ""});
    ASSERT_TRUE(nested.has_value());
    EXPECT_TRUE(nested->CreateSaveFolder(log));
    EXPECT_TRUE(fs::is_directory(dir.path() / "a/b/soramine"));
    EXPECT_TRUE(nested->CreateSaveFolder(log));  // already there
    EXPECT_TRUE(lines.empty());

    // The temporary stream closes at the end of this statement, so a plain file already occupies
    // the path given next as the save folder.
    std::ofstream(dir.path() / "file") << "in the way";
    auto blocked = AppFolders::Resolve({std::nullopt, dir.path() / "file", "/opt/data", "", ""});
    ASSERT_TRUE(blocked.has_value());
    EXPECT_FALSE(blocked->CreateSaveFolder(log));
    // The two successful calls above must have stayed silent for the count to be one.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("cannot create the save folder"));
}

}  // namespace
}  // namespace eng
