// The progress store on a real SQLite file: reads and writes by stage, the numbers it refuses,
// what it gives when rows are missing, and where its file lives.
#include "progress/QueryManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/Settings.h"
#include "progress/SaveDataSource.h"
#include "tests/support/TestWorld.h"
#include "tests/support/temp/TempDir.h"

namespace soramine {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

// One stage's twelve import values; stages differ so that a write to the wrong row shows.
std::vector<std::string> InitialRow(int stage) {
    // Stages 2, 6, 10, 14, 18 and 22 start cleared (6 % 4 == 2), and stage 6 alone also has its
    // first hint at 1. The values follow the column order of the import: stage, clear mark, three
    // hints, two answers, after story, four minigames.
    const bool cleared = stage % 4 == 2;
    return {std::to_string(stage),
            cleared ? "1" : "9",
            stage == 6 ? "1" : "9",
            "9",
            "9",
            "9",
            "9",
            "9",
            "0",
            "0",
            "0",
            "0"};
}

// Every stored value of every row, in rowid order.
using Snapshot = std::vector<std::vector<eng::DbValue>>;

// Each test gets its own folder and world, and with them an empty store. folder_ is declared
// before t_, so the world is destroyed first and the folder last.
class QueryManagerTest : public ::testing::Test {
protected:
    // The world has no settings here, so the path is given to Open by hand. The file must be open
    // before the table can be created in it.
    void SetUp() override {
        ASSERT_TRUE(store().Open((folder_.path() / "progress.db").string()));
        ASSERT_TRUE(store().CreateTable());
    }

    QueryManager& store() { return QueryManager::Instance(t_.world()); }

    // Stages go in from 1 upward, so on a fresh table the row with index r holds stage r + 1.
    // Tests that compare snapshots count on this. A failed assertion here leaves only this helper,
    // not the calling test.
    void Fill(int rows) {
        for (int stage = 1; stage <= rows; ++stage)
            ASSERT_TRUE(store().InsertSaveData(InitialRow(stage)));
    }

    // Reads with plain SQL instead of the store's getters, so a getter that turns NULL or a
    // missing row into 9 cannot hide what is really stored.
    Snapshot Table() {
        auto rows = store().database()->Select("SELECT * FROM SaveDataSource ORDER BY id");
        EXPECT_TRUE(rows.ok()) << rows.message();
        return rows->rows;
    }

    eng::test::TempDir folder_;
    eng::TestWorld t_;
};

TEST_F(QueryManagerTest, FreshTableGivesTheSheetValuesInStageOrder) {
    Fill(23);
    std::array<int, 23> expected;
    // k counts from 0, so k % 4 == 1 picks the same rows as stage % 4 == 2 in InitialRow: k = 5 is
    // stage 6.
    for (int k = 0; k < 23; ++k)
        expected[k] = k % 4 == 1 ? 1 : 9;  // stage k + 1
    EXPECT_EQ(store().GetAllStageClearFlg(), expected);
    // Stage 6 is the one row whose first hint is 1, so a read that hit a neighbouring row would
    // give 9 here.
    EXPECT_THAT(store().GetHintFlg(6), ElementsAre(1, 9, 9));
    EXPECT_THAT(store().GetAnswerFlg(6), ElementsAre(9, 9));
    EXPECT_EQ(store().GetShortStoryFlg(6), 9);
    EXPECT_EQ(store().RowCount(), 23);
}

// One call and the single cell it may change, named by stage and column. The column's position is
// looked up at run time, so a case does not depend on the column order.
struct WriteCase {
    const char* what;
    std::function<bool(QueryManager&)> write;
    int stage;
    const char* column;
};

TEST_F(QueryManagerTest, EachWriteSetsOneValueOfOneStage) {
    const std::vector<WriteCase> cases = {
        {"hint 1", [](QueryManager& q) { return q.SetHintFlg(5, 1); }, 5, "hint1_flg"},
        {"hint 2", [](QueryManager& q) { return q.SetHintFlg(5, 2); }, 5, "hint2_flg"},
        {"answer", [](QueryManager& q) { return q.SetAnserFlg(7, 1); }, 7, "answer1_flg"},
        {"clear", [](QueryManager& q) { return q.SetStageClearFlg(3); }, 3, "stageclear_flg"},
        {"after story", [](QueryManager& q) { return q.SetshortStoryFlg(23); }, 23, "shortstory_flg"},
    };
    Fill(23);
    // The cases share one table and build on each other, so the snapshot to compare with is taken
    // anew in each round. The second hint's "before" already holds the first hint's 1.
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Snapshot before = Table();
        ASSERT_TRUE(c.write(store()));
        const Snapshot after = Table();
        // LIMIT 0 returns the column names without rows. It selects * as Table() does, so the
        // index found here also fits the snapshots.
        auto columns = store().database()->Select("SELECT * FROM SaveDataSource LIMIT 0");
        const std::size_t column = columns->ColumnIndex(c.column);
        ASSERT_NE(column, eng::DbRows::npos);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t r = 0; r < after.size(); ++r) {
            for (std::size_t i = 0; i < after[r].size(); ++i) {
                // Rows count from 0 and stages from 1: a write to stage 7 must show in row 6. All
                // other cells, ids and stage numbers included, must equal their earlier values.
                const bool target = static_cast<int>(r) == c.stage - 1 && i == column;
                EXPECT_EQ(after[r][i], target ? eng::DbValue(1) : before[r][i])
                    << "row " << r << " column " << i;
            }
        }
    }
    // Both hint writes went to stage 5, so its two marks must now stand side by side and the third
    // still be 9.
    EXPECT_THAT(store().GetHintFlg(5), ElementsAre(1, 1, 9));
    EXPECT_THAT(store().GetAnswerFlg(7), ElementsAre(1, 9));
    EXPECT_EQ(store().GetShortStoryFlg(23), 1);
}

TEST_F(QueryManagerTest, WritingAClearedStageAgainKeepsIt) {
    Fill(23);
    // Writing 1 over 1 must still report success: the result tells whether the stage has a row,
    // not whether its value differed.
    ASSERT_TRUE(store().SetStageClearFlg(2));  // already 1 from the sheet
    ASSERT_TRUE(store().SetStageClearFlg(4));
    ASSERT_TRUE(store().SetStageClearFlg(4));
    EXPECT_EQ(store().GetAllStageClearFlg()[1], 1);
    EXPECT_EQ(store().GetAllStageClearFlg()[3], 1);
}

TEST_F(QueryManagerTest, FlagNumbersTheGameNeverPassesChangeNothing) {
    Fill(23);
    const Snapshot before = Table();
    // The table does have hint3_flg and answer2_flg columns, yet hint 3 and answer 2 are refused
    // like 0 and -1. Having a column is not enough for a number to be accepted.
    EXPECT_FALSE(store().SetHintFlg(5, 3));
    EXPECT_FALSE(store().SetHintFlg(5, 0));
    EXPECT_FALSE(store().SetHintFlg(5, -1));
    EXPECT_FALSE(store().SetAnserFlg(5, 2));
    EXPECT_FALSE(store().SetAnserFlg(5, 0));
    EXPECT_EQ(Table(), before);
    EXPECT_TRUE(t_.Logged("SetHintFlg: no hint 3"));
}

TEST_F(QueryManagerTest, MissingRowsReadAsNotYet) {
    Fill(3);
    // The result has 23 entries however many rows exist. With three rows, stage 2 gives the only 1
    // and the 20 stages without a row are filled with 9.
    EXPECT_THAT(store().GetAllStageClearFlg(),
                ElementsAre(9, 1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9));
    EXPECT_THAT(store().GetHintFlg(10), Each(9));
    EXPECT_THAT(store().GetAnswerFlg(0), Each(9));
    EXPECT_EQ(store().GetShortStoryFlg(99), 9);
    // A write to a stage without a row changes nothing and says so.
    const Snapshot before = Table();
    // In SQLite an UPDATE that matches no row is not an error, so the statement's own success
    // cannot tell this case apart.
    EXPECT_FALSE(store().SetStageClearFlg(10));
    EXPECT_EQ(Table(), before);
}

TEST_F(QueryManagerTest, NullValuesReadAsNotYet) {
    Fill(1);
    // The NULL is put in with direct SQL. It must read as 9, the same as a hint not yet taken, and
    // not as 0.
    ASSERT_TRUE(
        store().database()->Execute("UPDATE SaveDataSource SET hint2_flg = NULL WHERE stage = 1").ok());
    EXPECT_THAT(store().GetHintFlg(1), ElementsAre(9, 9, 9));
}

TEST(QueryManagerFileTest, LivesBesideTheSettingsAndOutlivesTheRun) {
    eng::test::TempDir folder;
    {
        // Nothing calls Open in this test: the store takes its place from the folder of the
        // settings file. The settings must therefore be attached before Instance is asked for the
        // store.
        eng::TestWorld t;
        eng::Settings settings(folder.path() / "settings.json", t->log());
        t->SetSettings(&settings);
        QueryManager& store = QueryManager::Instance(t.world());
        ASSERT_TRUE(store.CreateTable());
        ASSERT_TRUE(store.InsertSaveData(InitialRow(1)));
        ASSERT_TRUE(store.SetHintFlg(1, 1));
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "progress.db"));
    // The first world ended with the block above, so this store starts without its memory. It
    // neither creates nor fills the table, and the 1 can only come from the file.
    eng::TestWorld t;
    eng::Settings settings(folder.path() / "settings.json", t->log());
    t->SetSettings(&settings);
    EXPECT_THAT(QueryManager::Instance(t.world()).GetHintFlg(1), ElementsAre(1, 9, 9));
}

TEST(QueryManagerFileTest, WithoutASaveFolderEverythingIsNotYetAndWritesFail) {
    eng::TestWorld t;
    // No settings are attached, so there is no folder to put the file in. Reads still answer with
    // 9 and writes return false, so callers need no check of their own before using the store.
    QueryManager& store = QueryManager::Instance(t.world());
    EXPECT_FALSE(store.IsOpen());
    EXPECT_THAT(store.GetAllStageClearFlg(), Each(9));
    EXPECT_THAT(store.GetHintFlg(1), Each(9));
    EXPECT_FALSE(store.SetStageClearFlg(1));
    EXPECT_FALSE(store.InsertSaveData(InitialRow(1)));
    EXPECT_TRUE(t.Logged("no save folder"));
}

TEST(QueryManagerFileTest, AFileThatIsNotADatabaseIsPutAsideNotUsed) {
    eng::test::TempDir folder;
    const auto file = folder.path() / "progress.db";
    {
        std::FILE* out = std::fopen(file.string().c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fputs("this is not a database, just some text long enough to fill a header page", out);
        std::fclose(out);
    }
    eng::TestWorld t;
    QueryManager& store = QueryManager::Instance(t.world());
    // Open succeeds because a new database takes the bad file's place. No CreateTable call
    // follows, and the store must still count 0 rows and read hints as 9.
    EXPECT_TRUE(store.Open(file.string()));
    EXPECT_EQ(store.RowCount(), 0);
    EXPECT_THAT(store.GetHintFlg(1), Each(9));
    // The message is checked in two halves because the reason between the brackets comes from the
    // failed open and is left free.
    EXPECT_TRUE(t.Logged("QueryManager: progress.db cannot be used ("));
    EXPECT_TRUE(t.Logged("); moved aside to progress.db.broken-1, starting a fresh one"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "progress.db.broken-1"));
}

}  // namespace
}  // namespace soramine
