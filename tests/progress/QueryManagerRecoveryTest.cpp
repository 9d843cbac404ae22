// The progress file when something is wrong with it: damaged, in the way, write-protected, from an
// older version, locked by another program or on a full disk. Nothing the player made may go
// without a word, and nothing that can be kept is thrown away.
#include <sys/resource.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/db/Database.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "progress/QueryManager.h"
#include "progress/SaveNotice.h"
#include "tests/support/PackFixture.h"
#include "tests/support/TestWorld.h"
#include "tests/support/temp/ReadOnlyPath.h"
#include "tests/support/temp/TempDir.h"

namespace soramine {
namespace {

namespace fs = std::filesystem;
using ::testing::Each;
using ::testing::ElementsAre;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes, std::size_t at) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(at));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Row(int stage) {
    return {std::to_string(stage), "9", "9", "9", "9", "9", "9", stage == 23 ? "0" : "9", "0", "0", "0", "0"};
}

// A fresh table with the first `rows` stages.
void Fill(QueryManager& store, int rows = 23) {
    ASSERT_TRUE(store.CreateTable());
    for (int stage = 1; stage <= rows; ++stage)
        ASSERT_TRUE(store.InsertSaveData(Row(stage)));
}

// One launch of the game over a save folder: the world, its stored settings and its progress store.
struct Launch {
    explicit Launch(const fs::path& folder) : settings(folder / "settings.json", t->log()) {
        t->SetSettings(&settings);
    }
    QueryManager& store() { return QueryManager::Instance(t.world()); }
    std::string notice() {
        SaveNotice* shown = SaveNotice::Find(t.world());
        return shown && shown->showing() ? shown->text() : std::string();
    }
    eng::TestWorld t;
    eng::Settings settings;
};

// A save folder as a player leaves it: 23 rows, chapter 1 cleared and chapter 2's first hint
// unlocked, the file closed (its log folded back in).
class SavedProgress : public ::testing::Test {
protected:
    void SetUp() override {
        Launch play(folder());
        ASSERT_NO_FATAL_FAILURE(Fill(play.store()));
        ASSERT_TRUE(play.store().SetStageClearFlg(1));
        ASSERT_TRUE(play.store().SetHintFlg(2, 1));
    }
    void TearDown() override { guard_.reset(); }

    const fs::path& folder() const { return dir_.path(); }
    fs::path file() const { return folder() / "progress.db"; }

    // What a launch over the folder makes of the file.
    void ExpectProgressRead(Launch& next) {
        EXPECT_EQ(next.store().GetAllStageClearFlg()[0], 1);
        EXPECT_THAT(next.store().GetHintFlg(2), ElementsAre(1, 9, 9));
        EXPECT_EQ(next.store().RowCount(), 23);
    }

    eng::test::TempDir dir_;
    std::unique_ptr<eng::test::ReadOnlyPath> guard_;
};

struct DamageCase {
    const char* what;
    std::function<void(const fs::path& file)> damage;
};

// A file SQLite cannot use, or that holds less than it says, is moved aside whole (the log beside
// it too) and a fresh, empty one takes its place, which the boot then fills.
TEST_F(SavedProgress, ADamagedFileIsMovedAsideAndAFreshOneTakesItsPlace) {
    auto truncate = [](std::uintmax_t size) {
        return [size](const fs::path& f) { fs::resize_file(f, size); };
    };
    const DamageCase cases[] = {
        {"cut to 50 bytes", truncate(50)},
        {"cut to 1000 bytes", truncate(1000)},
        {"cut to one page", truncate(4096)},
        {"cut to 6000 bytes", truncate(6000)},
        {"one byte short", truncate(8191)},
        {"garbage header", [](const fs::path& f) { WriteBytes(f, "this is not SQL!", 0); }},
        {"garbage in the cells",
         [](const fs::path& f) {
             std::mt19937 random(7);
             std::string noise(2000, '\0');
             for (char& c : noise)
                 c = static_cast<char>(random() & 0xFF);
             WriteBytes(f, noise, 8192 - noise.size());
         }},
        {"cell pointers overwritten",
         [](const fs::path& f) { WriteBytes(f, std::string(32, '\xFF'), 4096 + 8); }},
        {"a folder in its place",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directory(f);
             std::ofstream(f / "inside") << "kept";
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same good file.
        for (const std::string& name : eng::test::NamesIn(folder()))
            fs::remove_all(folder() / name);
        SetUp();
        ASSERT_EQ(fs::file_size(file()), 8192u) << "the fixture's file is two pages";
        c.damage(file());
        const bool folderInPlace = fs::is_directory(file());
        const std::string damaged = folderInPlace ? std::string() : ReadBytes(file());

        Launch next(folder());
        ASSERT_TRUE(next.store().IsOpen());
        EXPECT_TRUE(next.t.Logged("moved aside to progress.db.broken-1, starting a fresh one"));
        EXPECT_EQ(next.store().RowCount(), 0) << "a fresh file, for the boot to fill";
        if (folderInPlace) {
            EXPECT_EQ(ReadBytes(folder() / "progress.db.broken-1" / "inside"), "kept");
        } else {
            EXPECT_TRUE(ReadBytes(folder() / "progress.db.broken-1") == damaged) << "kept as it was";
        }
        ASSERT_TRUE(next.store().CreateTable());
        ASSERT_TRUE(next.store().InsertSaveData(Row(1)));
        EXPECT_TRUE(next.store().SetStageClearFlg(1));
        EXPECT_EQ(next.store().PendingWrites(), 0u);
    }
}

TEST_F(SavedProgress, AnIntactOrEmptyFileStaysWhereItIs) {
    {
        Launch next(folder());
        ExpectProgressRead(next);
        EXPECT_FALSE(next.t.Logged("moved aside"));
    }
    fs::resize_file(file(), 0);  // an empty file is an empty database: nothing to keep
    Launch next(folder());
    EXPECT_EQ(next.store().RowCount(), 0);
    EXPECT_FALSE(next.t.Logged("moved aside"));
    EXPECT_FALSE(fs::exists(folder() / "progress.db.broken-1"));
}

// A write-protected file or folder (made so for root too): the progress it holds is shown, a new
// clear is refused, kept for this run and reported, and the file is left exactly as it was.
TEST_F(SavedProgress, AWriteProtectedFileOrFolderIsReadAndItsFailedWritesAreKept) {
    // The folder first: a read-only connection to a file in a writable folder leaves the log and
    // its index beside it, and with those in place a read-only folder no longer stops a write.
    for (const bool wholeFolder : {true, false}) {
        SCOPED_TRACE(wholeFolder ? "read-only folder" : "read-only file");
        const std::string before = ReadBytes(file());
        {
            eng::test::ReadOnlyPath locked(wholeFolder ? folder() : file());
            if (!locked.works()) GTEST_SKIP() << "cannot make a path read-only here";
            Launch next(folder());
            ExpectProgressRead(next);
            EXPECT_TRUE(next.store().IsReadOnly());
            EXPECT_TRUE(next.t.Logged("can only be read"));

            EXPECT_FALSE(next.store().SetStageClearFlg(3));
            EXPECT_EQ(next.store().PendingWrites(), 1u);
            EXPECT_EQ(next.store().GetAllStageClearFlg()[2], 1) << "this run still counts the clear";
            EXPECT_TRUE(next.t.Logged("stageclear_flg of stage 3 not saved"));
            EXPECT_EQ(next.notice(), SaveNotice::kNotSaved);
            EXPECT_FALSE(next.store().RetryPendingWrites());
        }
        EXPECT_TRUE(ReadBytes(file()) == before) << "the file must be left as it was";
        EXPECT_FALSE(fs::exists(folder() / "progress.db.broken-1"));
    }
}

TEST_F(SavedProgress, ADamagedFileInAWriteProtectedFolderIsReportedAndLeftAlone) {
    WriteBytes(file(), "this is not SQL!", 0);
    const std::vector<std::string> names = eng::test::NamesIn(folder());
    {
        eng::test::ReadOnlyPath locked(folder());
        if (!locked.works()) GTEST_SKIP() << "cannot make a folder read-only here";
        Launch next(folder());
        EXPECT_FALSE(next.store().IsOpen());
        EXPECT_TRUE(next.t.Logged("cannot be moved aside"));
        EXPECT_THAT(next.store().GetAllStageClearFlg(), Each(9));
        EXPECT_FALSE(next.store().SetStageClearFlg(1));
        EXPECT_EQ(next.notice(), SaveNotice::kNotSaved);
    }
    EXPECT_EQ(eng::test::NamesIn(folder()), names);
}

TEST(QueryManagerRecoveryTest, OnlyTheNewestDamagedFilesAreKept) {
    eng::test::TempDir dir;
    for (int launch = 0; launch < 5; ++launch) {
        std::ofstream(dir.path() / "progress.db")
            << "not a database, launch " << launch << std::string(200, '.');
        std::ofstream(dir.path() / "progress.db-wal") << "its log";
        Launch next(dir.path());
        ASSERT_TRUE(next.store().IsOpen());
    }
    EXPECT_THAT(
        eng::test::NamesIn(dir.path()),
        ElementsAre("progress.db", "progress.db.broken-3", "progress.db.broken-3-wal", "progress.db.broken-4",
                    "progress.db.broken-4-wal", "progress.db.broken-5", "progress.db.broken-5-wal"));
}

// A table of an older version, with fewer columns: the values it holds stay, the columns it lacks
// are added with the values a fresh table starts with (the sheet's where it has them).
TEST(QueryManagerRecoveryTest, AnOlderTableGetsTheColumnsItLacks) {
    eng::test::TempDir dir;
    {
        auto old = eng::Database::Open((dir.path() / "progress.db").string());
        ASSERT_TRUE(old) << old.message();
        ASSERT_TRUE(
            old->Execute("CREATE TABLE SaveDataSource (id integer primary key not null, stage integer, "
                         "stageclear_flg integer, hint1_flg integer, hint2_flg integer)"));
        for (int stage = 1; stage <= 23; ++stage) {
            ASSERT_TRUE(
                old->Execute("INSERT INTO SaveDataSource (stage, stageclear_flg, hint1_flg, hint2_flg) "
                             "VALUES (?, ?, 9, ?)",
                             {stage, stage <= 2 ? 1 : 9, stage == 2 ? 1 : 9}));
        }
    }
    eng::test::PackFixture pack;
    std::string sheet = "stage,clear,h1,h2,h3,a1,a2,story,m1,m2,m3,m4\n";
    for (int stage = 1; stage <= 23; ++stage)
        sheet += std::to_string(stage) + ",9,9,9,9,9,9," + (stage == 23 ? "0" : "9") + ",0,0,0,5\n";
    pack.Add("SAVEDATA", sheet);

    Launch next(dir.path());
    next.t->SetAssets(pack.Open());
    QueryManager& store = next.store();
    ASSERT_TRUE(store.IsOpen());
    EXPECT_TRUE(next.t.Logged("added hint3_flg, answer1_flg, answer2_flg, shortstory_flg, minigame1_flg"));
    EXPECT_EQ(store.GetAllStageClearFlg()[1], 1);
    EXPECT_THAT(store.GetHintFlg(2), ElementsAre(9, 1, 9));
    EXPECT_THAT(store.GetAnswerFlg(2), ElementsAre(9, 9));
    EXPECT_EQ(store.GetShortStoryFlg(2), 9);
    EXPECT_EQ(store.GetShortStoryFlg(23), 0);
    auto rows =
        store.database()->Select("SELECT minigame4_flg, minigame5_flg FROM SaveDataSource WHERE stage = 7");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->At(0, 0), eng::DbValue(5));
    EXPECT_TRUE(rows->At(0, 1).IsNull());

    EXPECT_TRUE(store.SetshortStoryFlg(2));
    EXPECT_TRUE(store.SetAnserFlg(2, 1));
    EXPECT_EQ(store.GetShortStoryFlg(2), 1);
    EXPECT_THAT(store.GetAnswerFlg(2), ElementsAre(1, 9));
}

// Another program holds the database: a write is not waited for, it is kept, read back as done,
// reported to the player, and saved at the next chance: the next write or the next scene.
TEST(QueryManagerRecoveryTest, AWriteThatFindsTheDatabaseLockedIsKeptAndSavedLater) {
    eng::test::TempDir dir;
    Launch play(dir.path());
    QueryManager& store = play.store();
    ASSERT_NO_FATAL_FAILURE(Fill(store));
    auto other = eng::Database::Open((dir.path() / "progress.db").string());
    ASSERT_TRUE(other) << other.message();
    auto stored = [&other](const char* sql) { return other->Select(sql)->At(0, 0).AsInt32(); };

    auto lock = other->Begin();
    ASSERT_TRUE(lock);
    ASSERT_TRUE(other->Execute(
        "UPDATE SaveDataSource SET minigame1_flg = 0 WHERE stage = 1"));  // holds the write lock
    EXPECT_FALSE(store.SetStageClearFlg(4));
    EXPECT_FALSE(store.SetshortStoryFlg(4));
    EXPECT_EQ(store.PendingWrites(), 2u);
    EXPECT_EQ(store.GetAllStageClearFlg()[3], 1);
    EXPECT_EQ(store.GetShortStoryFlg(4), 1);
    EXPECT_EQ(play.notice(), SaveNotice::kNotSaved);
    EXPECT_TRUE(play.t.Logged("shortstory_flg of stage 4 not saved"));
    play.t.Load(R"({"objects": []})", "Empty");  // still locked: nothing changes
    EXPECT_EQ(store.PendingWrites(), 2u);

    ASSERT_TRUE(lock->Commit());
    play.t.Run(5);  // the notice has gone
    EXPECT_EQ(play.notice(), "");
    EXPECT_TRUE(store.SetHintFlg(4, 1));  // the next write takes the kept ones first
    EXPECT_EQ(store.PendingWrites(), 0u);
    EXPECT_EQ(stored("SELECT stageclear_flg FROM SaveDataSource WHERE stage = 4"), 1);
    EXPECT_EQ(stored("SELECT shortstory_flg FROM SaveDataSource WHERE stage = 4"), 1);
    EXPECT_EQ(stored("SELECT hint1_flg FROM SaveDataSource WHERE stage = 4"), 1);
    EXPECT_EQ(play.notice(), SaveNotice::kSavedLater);

    // The same at a scene change.
    lock = other->Begin();
    ASSERT_TRUE(other->Execute("UPDATE SaveDataSource SET minigame1_flg = 0 WHERE stage = 1"));
    EXPECT_FALSE(store.SetStageClearFlg(5));
    ASSERT_TRUE(lock->Commit());
    play.t.Load(R"({"objects": []})", "Empty");
    EXPECT_EQ(store.PendingWrites(), 0u);
    EXPECT_EQ(stored("SELECT stageclear_flg FROM SaveDataSource WHERE stage = 5"), 1);
}

// Another program holds the file exclusively from before the launch: the game does not wait for
// it, says so once, keeps what is played meanwhile and opens the file as soon as it is free.
TEST(QueryManagerRecoveryTest, AFileLockedAtLaunchIsNotWaitedForAndIsUsedOnceFree) {
    eng::test::TempDir dir;
    {
        Launch first(dir.path());
        ASSERT_NO_FATAL_FAILURE(Fill(first.store()));
        ASSERT_TRUE(first.store().SetStageClearFlg(1));
    }
    auto other = eng::Database::Open((dir.path() / "progress.db").string());
    ASSERT_TRUE(other) << other.message();
    ASSERT_TRUE(other->Execute("PRAGMA locking_mode=EXCLUSIVE"));
    ASSERT_TRUE(other->Execute("UPDATE SaveDataSource SET minigame1_flg = 0 WHERE stage = 1"));

    Launch next(dir.path());
    QueryManager& store = next.store();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(store.IsOpen());
    for (int frame = 0; frame < 10; ++frame)
        store.GetAllStageClearFlg();
    EXPECT_FALSE(store.SetStageClearFlg(2));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    const auto lines = next.t.logLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("locked") != std::string::npos; }),
              1);
    EXPECT_EQ(store.PendingWrites(), 1u);
    EXPECT_EQ(next.notice(), SaveNotice::kNotSaved);

    *other = eng::Database();  // the other program lets go
    EXPECT_TRUE(store.RetryPendingWrites());
    EXPECT_EQ(next.notice(), SaveNotice::kSavedLater);
    EXPECT_EQ(store.GetAllStageClearFlg()[0], 1);
    EXPECT_EQ(store.GetAllStageClearFlg()[1], 1);
}

// The disk fills up (here: the file size limit stops the log from growing): the same path.
TEST(QueryManagerRecoveryTest, AWriteThatFindsTheDiskFullIsKeptAndSavedLater) {
    eng::test::TempDir dir;
    Launch play(dir.path());
    QueryManager& store = play.store();
    ASSERT_NO_FATAL_FAILURE(Fill(store));
    const auto wal = fs::file_size(dir.path() / "progress.db-wal");

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = wal;  // not one byte more
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = store.SetStageClearFlg(6);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(store.PendingWrites(), 1u);
    EXPECT_EQ(play.notice(), SaveNotice::kNotSaved);
    EXPECT_TRUE(store.RetryPendingWrites());
    EXPECT_EQ(store.GetAllStageClearFlg()[5], 1);
    auto other = eng::Database::Open((dir.path() / "progress.db").string(), eng::DbOpenMode::ReadOnly);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Select("SELECT stageclear_flg FROM SaveDataSource WHERE stage = 6")->At(0, 0),
              eng::DbValue(1));
}

TEST(QueryManagerRecoveryTest, AWriteToAStageWithoutARowIsReportedNotKept) {
    eng::test::TempDir dir;
    Launch play(dir.path());
    ASSERT_NO_FATAL_FAILURE(Fill(play.store(), 1));
    EXPECT_FALSE(play.store().SetStageClearFlg(9));
    EXPECT_EQ(play.store().PendingWrites(), 0u);
    EXPECT_TRUE(play.t.Logged("no row for stage 9"));
    EXPECT_EQ(play.notice(), "");
}

}  // namespace
}  // namespace soramine
