/*
 * Runs the boot scene as whole launches over a save folder and checks what each one leaves there
 * and which scene it reaches. Launch can hold back the asset pack, which stops the boot after the
 * table is created and before its rows are imported. Tests of a later launch close the first by
 * leaving its block, may change the folder, and then start a second over it. Where kept progress
 * must be told from refilled progress, stage 1 is set to 1, since the sheet gives it 9.
 */
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include <gtest/gtest.h>

#include "engine/db/Database.h"
#include "engine/scene/World.h"
#include "flow/BootController.h"
#include "flow/MainController.h"
#include "progress/QueryManager.h"
#include "tests/flow/AppFlowWorld.h"
#include "tests/support/temp/ReadOnlyPath.h"

namespace soramine::appflowtest {
namespace {

// Reads the project's own sheet, so the 23 rows and the flag values expected below depend on its
// contents. A file that cannot be opened gives an empty string.
std::string SaveDataSheet() {
    std::ifstream in(std::filesystem::path(SORAMINE_SOURCE_DIR) / "data" / "sheets" / "SAVEDATA.csv");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The "httpcsvloader" reference names the Boot object itself, which carries both components.
const nlohmann::json kBootScene = {
    {"objects",
     {{{"name", "MainController"}, {"components", {{{"type", "MainController"}}}}},
      {{"name", "Boot"},
       {"components",
        {{{"type", "BootController"}, {"httpcsvloader", "Boot"}}, {{"type", "HttpCsvLoader"}}}}}}}};

// One launch: a world over the folder with the boot scene loaded and the pack (SAVEDATA and the
// configuration) lent unless told otherwise.
struct Launch {
    explicit Launch(const std::filesystem::path& folder, bool lendPack = true) : w(folder) {
        // Added even when the pack is held back, so a later LendPack by the test already includes
        // the sheet.
        w.pack().Add("SAVEDATA", SaveDataSheet());
        w.AddScene("TitleScene", {{"objects", {{{"name", "TitleMarker"}}}}});
        if (lendPack) w.LendPack();
        // Loaded last, so that the boot finds the title scene, and the pack if it is lent, from
        // its first frame.
        w.Load("BootScene", kBootScene);
    }
    QueryManager& store() { return QueryManager::Instance(w.world()); }
    AppFlowWorld w;
};

// Reads the file through a separate object, so it shows what a next launch would find and not what
// the running one holds in memory.
eng::Settings SettingsOnDisk(const std::filesystem::path& folder, eng::Log& log) {
    eng::Settings stored(folder / "settings.json", log);
    stored.Load();
    return stored;
}

TEST(BootTest, FirstLaunchStoresItsSettingsBeforeTheImportAndReachesTheTitleWith23Rows) {
    eng::test::TempDir dir;
    Launch first(dir.path(), /*lendPack=*/false);
    first.w.t.Run(0.5);

    // Waiting for the pack: the table and the settings are already there, the rows are not.
    EXPECT_GE(first.w.CountLogged("アセットバンドル読み込み待ち"), 4);
    EXPECT_TRUE(first.w.t.Logged("SaveDataSource Table 作成"));
    eng::Settings stored = SettingsOnDisk(dir.path(), first.w.world().log());
    EXPECT_EQ(stored.GetString("CREATETABLE"), "YES");
    EXPECT_EQ(stored.GetString("MUTESETTING"), "OFF");
    // The table exists but is empty while both settings are already on disk: this is the state a
    // launch leaves if it is closed now.
    EXPECT_EQ(first.store().RowCount(), 0);
    EXPECT_EQ(first.w.world().activeSceneName(), "BootScene");

    first.w.LendPack();
    first.w.t.Run(0.5);
    EXPECT_EQ(first.w.world().activeSceneName(), "TitleScene");
    EXPECT_TRUE(first.w.t.Logged("isSavedatasource インサート終了"));
    EXPECT_TRUE(first.w.t.Logged("ゲームがスタートします"));
    EXPECT_EQ(first.store().RowCount(), 23);
    for (int value : first.store().GetAllStageClearFlg())
        EXPECT_EQ(value, 9);
    EXPECT_EQ(first.store().GetShortStoryFlg(22), 9);
    // Stage 23 differs from stage 22 here, so the values have to come from the sheet and not from
    // one default for all rows.
    EXPECT_EQ(first.store().GetShortStoryFlg(23), 0);
}

TEST(BootTest, LaterLaunchGoesToTheTitleInItsFirstFrameAndLeavesTheTableAlone) {
    eng::test::TempDir dir;
    {
        Launch first(dir.path());
        first.w.t.Run(0.5);
        ASSERT_EQ(first.w.world().activeSceneName(), "TitleScene");
        // Moves stage 1 away from the imported 9, so that a second import would show.
        first.store().SetStageClearFlg(1);
    }
    Launch second(dir.path());
    // A single frame, unlike the half second of a first launch, because nothing has to be
    // imported.
    second.w.t.Step();
    EXPECT_EQ(second.w.world().activeSceneName(), "TitleScene");
    EXPECT_EQ(second.store().RowCount(), 23);
    EXPECT_EQ(second.store().GetAllStageClearFlg()[0], 1);
    EXPECT_FALSE(second.w.t.Logged("SaveDataSource Table 作成"));
    EXPECT_FALSE(second.w.t.Logged("SAVEDATA 23 rows imported"));
}

TEST(BootTest, LaunchAfterAFirstLaunchClosedBeforeItsImportImportsAgain) {
    eng::test::TempDir dir;
    {
        // Closed right after the table was created and the settings stored.
        Launch first(dir.path(), /*lendPack=*/false);
        first.w.t.Run(0.3);
        ASSERT_EQ(first.store().RowCount(), 0);
    }
    Launch second(dir.path());
    second.w.t.Run(0.5);
    // The first launch has already stored CREATETABLE as YES, so it is the empty table that has to
    // bring the import back.
    EXPECT_TRUE(second.w.t.Logged("進行データが空なので SAVEDATA を読み込み直します"));
    EXPECT_EQ(second.w.world().activeSceneName(), "TitleScene");
    EXPECT_EQ(second.store().RowCount(), 23);
}

TEST(BootTest, LaunchWhoseProgressFileWasLostBuildsItAgain) {
    eng::test::TempDir dir;
    {
        Launch first(dir.path());
        first.w.t.Run(0.5);
        ASSERT_EQ(first.store().RowCount(), 23);
    }
    // SQLite may keep recent writes in the -wal file and its index in -shm, so all three have to
    // go. Removing a file that does not exist is no error. The settings file stays, so the launch
    // finds an installed game without progress.
    for (const char* file : {"progress.db", "progress.db-wal", "progress.db-shm"})
        std::filesystem::remove(dir.path() / file);
    Launch second(dir.path());
    second.w.t.Run(0.5);
    EXPECT_EQ(second.w.world().activeSceneName(), "TitleScene");
    EXPECT_EQ(second.store().RowCount(), 23);
}

TEST(BootTest, ImportStoresEveryRowOrNone) {
    eng::test::TempDir dir;
    {
        // Without the pack the import cannot begin before the trigger is in place.
        Launch first(dir.path(), /*lendPack=*/false);
        // A write that fails half-way through the sheet, as a full disk would.
        eng::Database* db = first.store().database();
        ASSERT_NE(db, nullptr);
        // No frame has run yet, so the boot has not made the table that the trigger needs.
        ASSERT_TRUE(first.store().CreateTable());
        // RAISE(ABORT) undoes only the failing insert. The 11 rows before stage 12 would stay, so
        // the row count of 0 below shows that the import itself takes them back.
        ASSERT_TRUE(
            db->Execute("CREATE TRIGGER full_disk BEFORE INSERT ON SaveDataSource WHEN NEW.stage = 12 "
                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                .ok());
        first.w.LendPack();
        first.w.t.Run(0.5);
        // The boot still goes on, with no half table behind it.
        EXPECT_EQ(first.w.world().activeSceneName(), "TitleScene");
        EXPECT_EQ(first.store().RowCount(), 0);
        EXPECT_TRUE(first.w.t.Logged("SAVEDATA の読み込みが不完全なので取り消します (11 / 23)"));
        // A trigger is stored in the database file, so it would stop the second launch's import as
        // well.
        ASSERT_TRUE(db->Execute("DROP TRIGGER full_disk").ok());
    }
    Launch second(dir.path());
    second.w.t.Run(0.5);
    EXPECT_EQ(second.store().RowCount(), 23);
    // Index 11 is stage 12, the row that was refused the first time.
    EXPECT_EQ(second.store().GetAllStageClearFlg()[11], 9);
}

// What a launch makes of a progress file that was damaged between two runs: the boot fills a fresh
// one (the old one kept aside) and reaches the title; a write-protected one is shown as it is.
TEST(BootTest, LaunchOverADamagedOrWriteProtectedProgressFileReachesTheTitle) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& folder)> damage;
        bool protectFolder;
        // True when the second launch is expected to start over from the sheet, false when it has
        // to keep the stored progress.
        bool refilled;
    };
    const Case cases[] = {
        {"garbage header",
         [](const std::filesystem::path& folder) {
             // Opening for both input and output does not truncate, so only the first 16 bytes
             // change: exactly the length of the signature that begins an SQLite file.
             std::fstream f(folder / "progress.db", std::ios::binary | std::ios::in | std::ios::out);
             f << "this is not SQL!";
         },
         false, true},
        {"cut to 6000 bytes",
         [](const std::filesystem::path& folder) {
             // SQLite pages are powers of two from 512 bytes up, so 6000 ends the file in the
             // middle of a page.
             std::filesystem::resize_file(folder / "progress.db", 6000);
         },
         false, true},
        {"a folder in its place",
         [](const std::filesystem::path& folder) {
             std::filesystem::remove(folder / "progress.db");
             std::filesystem::create_directory(folder / "progress.db");
         },
         false, true},
        {"read-only folder", [](const std::filesystem::path&) {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::test::TempDir dir;
        {
            Launch first(dir.path());
            first.w.t.Run(0.5);
            ASSERT_EQ(first.w.world().activeSceneName(), "TitleScene");
            ASSERT_TRUE(first.store().SetStageClearFlg(1));
        }
        c.damage(dir.path());
        // Locals end in reverse order, so the lock outlasts the second launch and is gone before
        // dir is destroyed.
        std::optional<eng::test::ReadOnlyPath> locked;
        if (c.protectFolder) {
            locked.emplace(dir.path());
            // Permission bits do not hold back a superuser, for example; only this row is skipped
            // then.
            if (!locked->works()) continue;  // nothing real to try here
        }
        Launch second(dir.path());
        second.w.t.Run(0.5);
        EXPECT_EQ(second.w.world().activeSceneName(), "TitleScene");
        EXPECT_EQ(second.store().RowCount(), 23);
        // 1 is what the first launch saved, 9 is what the sheet holds.
        EXPECT_EQ(second.store().GetAllStageClearFlg()[0], c.refilled ? 9 : 1);
        // Compared with the flag instead of merely expected, so the read-only case also checks
        // that nothing was moved aside.
        EXPECT_EQ(second.w.t.Logged("moved aside to progress.db.broken-1"), c.refilled);
        EXPECT_EQ(second.w.t.Logged("進行データが空なので SAVEDATA を読み込み直します"), c.refilled);
    }
}

TEST(BootTest, SettingsComeFromTheConfigurationUnlessStored) {
    eng::test::TempDir dir;
    Launch launch(dir.path());
    eng::World& world = launch.w.world();
    // Works before the first frame, because the lookup is static and needs only the lent pack.
    EXPECT_EQ(MainController::Setting(world, "DOMAIN"), "api.soramine.example");
    launch.w.settings().SetString("DOMAIN", "127.0.0.1:9");
    EXPECT_EQ(MainController::Setting(world, "DOMAIN"), "127.0.0.1:9");
    EXPECT_EQ(MainController::Setting(world, "NO_SUCH_KEY"), "");
    // The instance takes its values during this frame, so it picks up the DOMAIN stored just above
    // and not the configured one.
    launch.w.t.Step();
    MainController& constants = MainController::Instance(world);
    EXPECT_TRUE(constants.isReady);
    EXPECT_EQ(constants.DOMAIN, "127.0.0.1:9");
    EXPECT_EQ(constants.ANDROID_STORE_URL, "https://store.soramine.example/android/example.soramine.novel");
    EXPECT_EQ(MainController::TITLES.size(), 23u);
    EXPECT_EQ(MainController::Title(23), "二人だけの結婚式");
    // Titles are numbered from 1, so 23 is the last, and a number past it gives an empty title.
    EXPECT_EQ(MainController::Title(24), "");
}

}  // namespace
}  // namespace soramine::appflowtest
