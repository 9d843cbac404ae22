// The progress table as the store uses it: created from the record, filled by the import's
// twelve text values per stage, read and updated one stage at a time.
#include "progress/SaveDataSource.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/db/Database.h"
#include "tests/support/temp/TempDir.h"

using eng::Database;
using eng::DbValue;
using soramine::SaveDataSource;

namespace {

// Neither id nor minigame5_flg is in the list. SQLite assigns the id, and minigame5_flg stays
// NULL, which a test below relies on.
constexpr std::string_view kInitialRowInsert =
    "INSERT INTO SaveDataSource (stage,stageclear_flg, hint1_flg, "
    "hint2_flg,hint3_flg,answer1_flg,answer2_flg,shortstory_flg,minigame1_flg,minigame2_flg,minigame3_flg,"
    "minigame4_flg) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? ,?)";

// Every test starts from a new file with 23 rows, so a test may update rows without disturbing the
// others.
class ProgressTable : public testing::Test {
protected:
    void SetUp() override {
        auto opened = Database::Open((folder_.path() / "progress.db").string());
        ASSERT_TRUE(opened.ok()) << opened.message();
        // The database is moved out of the result into the fixture, so it stays open for the whole
        // test. This is done only after ok() has been asserted.
        db_ = std::move(opened).value();
        ASSERT_TRUE(db_.CreateTable<SaveDataSource>().ok());
        // As the import binds them: every field as text. Stage 2 starts cleared.
        for (int stage = 1; stage <= 23; ++stage) {
            // The columns have INTEGER type, so SQLite turns text such as "9" into the number 9
            // when it stores it.
            std::vector<DbValue> fields = {std::to_string(stage), stage == 2 ? "1" : "9"};
            // Six 9s cover three hints, two answers and the after story, and four 0s the
            // minigames. With stage and clear mark that makes 2 + 6 + 4 = 12 values, one for each
            // placeholder, bound in order.
            for (int i = 0; i < 6; ++i)
                fields.emplace_back("9");
            for (int i = 0; i < 4; ++i)
                fields.emplace_back("0");
            auto done = db_.Execute(kInitialRowInsert, fields);
            ASSERT_TRUE(done.ok()) << done.message();
        }
    }

    // There are two ways to come back without a record: ok() is false when the statement fails,
    // and the optional is empty when no row matches. Either fails the check.
    SaveDataSource Stage(int stage) {
        auto row = db_.SelectFirst<SaveDataSource>("SELECT * FROM SaveDataSource WHERE stage = ?", {stage});
        EXPECT_TRUE(row.ok() && row->has_value()) << row.message();
        return row->value_or(SaveDataSource{});
    }

    eng::test::TempDir folder_;
    Database db_;
};

TEST_F(ProgressTable, HasTheColumnsOfTheRecord) {
    auto info = db_.Select("PRAGMA table_info(SaveDataSource)");
    ASSERT_TRUE(info.ok()) << info.message();
    const std::vector<std::string> names = {"id",
                                            "stage",
                                            "stageclear_flg",
                                            "hint1_flg",
                                            "hint2_flg",
                                            "hint3_flg",
                                            "answer1_flg",
                                            "answer2_flg",
                                            "shortstory_flg",
                                            "minigame1_flg",
                                            "minigame2_flg",
                                            "minigame3_flg",
                                            "minigame4_flg",
                                            "minigame5_flg"};
    ASSERT_EQ(info->rows.size(), names.size());
    const std::size_t name = info->ColumnIndex("name"), type = info->ColumnIndex("type"),
                      notnull = info->ColumnIndex("notnull"), pk = info->ColumnIndex("pk");
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(info->At(i, name).AsText(), names[i]);
        EXPECT_EQ(info->At(i, type).AsText(), "INTEGER") << names[i];
        EXPECT_EQ(info->At(i, pk).AsInt64(), i == 0 ? 1 : 0) << names[i];
        // Only id is declared NOT NULL. The flags have to accept NULL, since the insert leaves
        // minigame5_flg without a value.
        EXPECT_EQ(info->At(i, notnull).AsInt64(), i == 0 ? 1 : 0) << names[i];
    }
    // Created again on a later launch: nothing happens, the rows stay.
    EXPECT_TRUE(db_.CreateTable<SaveDataSource>().ok());
    // Had the second CreateTable replaced the table, this count would be 0 and not the 23 rows
    // from SetUp.
    EXPECT_EQ(db_.Select("SELECT count(*) FROM SaveDataSource")->At(0, 0), DbValue(23));
}

TEST_F(ProgressTable, ImportedRowsAreIntegersInStageOrder) {
    // typeof shows how a value is stored, which a comparison through a converting getter could
    // hide. Without an ORDER BY, a plain scan of a SQLite table runs by rowid, which is the id
    // here.
    auto rows = db_.Select("SELECT id, stage, typeof(stageclear_flg), minigame5_flg FROM SaveDataSource");
    ASSERT_TRUE(rows.ok()) << rows.message();
    ASSERT_EQ(rows->rows.size(), 23u);
    for (std::size_t k = 0; k < 23; ++k) {
        EXPECT_EQ(rows->At(k, 0),
                  DbValue(static_cast<std::int64_t>(k + 1)));  // ids assigned in insertion order
        EXPECT_EQ(rows->At(k, 1), DbValue(static_cast<std::int64_t>(k + 1)));
        EXPECT_EQ(rows->At(k, 2), DbValue("integer"));  // text "9" stored as a number
        EXPECT_TRUE(rows->At(k, 3).IsNull());
    }

    // A record can be read from a query that selects just some of its columns; each selected
    // column is matched to a field by name.
    auto clears = db_.SelectRecords<SaveDataSource>("SELECT stageclear_flg FROM SaveDataSource");
    ASSERT_TRUE(clears.ok()) << clears.message();
    ASSERT_EQ(clears->size(), 23u);
    // k counts from 0, so k == 1 is stage 2, the one stage that SetUp inserts as cleared.
    for (std::size_t k = 0; k < 23; ++k)
        EXPECT_EQ((*clears)[k].stageclear_flg, k == 1 ? 1 : 9) << k;
}

TEST_F(ProgressTable, UpdateTouchesOnlyItsStage) {
    // The name is put together from a number, here giving hint2_flg. SQL cannot bind a column name
    // as a parameter, so it is looked up in the record's description before it becomes part of the
    // statement.
    const std::string column = "hint" + std::to_string(2) + "_flg";
    ASSERT_NE(SaveDataSource::Describe().Find(column), nullptr);
    // The first placeholder takes the mark and the second the stage. The read below expects 1,
    // which fixes the value of kDone.
    auto done =
        db_.Execute("UPDATE SaveDataSource SET " + Database::QuoteName(column) + " = ? WHERE stage = ?",
                    {SaveDataSource::kDone, 5});
    ASSERT_TRUE(done.ok()) << done.message();
    EXPECT_EQ(done->changes, 1);

    auto hints = db_.SelectFirst<SaveDataSource>(
        "SELECT hint1_flg, hint2_flg, hint3_flg FROM SaveDataSource WHERE stage = ?", {5});
    ASSERT_TRUE(hints.ok() && hints->has_value()) << hints.message();
    // All three hints are compared at once, so a write that landed in the column beside hint2_flg
    // would show too.
    EXPECT_EQ((std::array{(*hints)->hint1_flg, (*hints)->hint2_flg, (*hints)->hint3_flg}),
              (std::array{9, 1, 9}));
    // The changed-row count covers how many rows were hit; this loop covers which, as the other 22
    // stages must still have 9.
    for (int stage = 1; stage <= 23; ++stage) {
        if (stage != 5) {
            EXPECT_EQ(Stage(stage).hint2_flg, 9) << stage;
        }
    }
    // Setting a cleared mark again keeps it at 1.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(db_.Execute("UPDATE SaveDataSource SET stageclear_flg = ? WHERE stage = ?", {1, 2}).ok());
    }
    EXPECT_EQ(Stage(2).stageclear_flg, 1);
}

TEST_F(ProgressTable, RecordReadsRefuseUnknownColumnsAndMissingRows) {
    EXPECT_EQ(SaveDataSource::Describe().Find("hint9_flg"), nullptr);
    // A name is found only when the whole text equals a field's name. Text that merely begins with
    // "stage" gives nullptr, so a lookup keeps stray SQL out of a built statement.
    EXPECT_EQ(SaveDataSource::Describe().Find("stage; DROP TABLE SaveDataSource"), nullptr);

    // The result column is called count(*), which no field matches. The read fails with a message
    // and does not return records with default values.
    auto counted = db_.SelectRecords<SaveDataSource>("SELECT count(*) FROM SaveDataSource");
    EXPECT_FALSE(counted.ok());
    EXPECT_NE(counted.message().find("not a field of SaveDataSource"), std::string::npos)
        << counted.message();

    // Stage 24 is one past the last row. Finding nothing counts as success with an empty optional,
    // unlike the unknown column above.
    auto missing = db_.SelectFirst<SaveDataSource>("SELECT * FROM SaveDataSource WHERE stage = ?", {24});
    ASSERT_TRUE(missing.ok()) << missing.message();
    EXPECT_FALSE(missing->has_value());
}

}  // namespace
