/*
 * Exercises a SQLite wrapper: opening, statements with bound values, transactions, the log and
 * damaged files. Calls return a result that holds a value or an error, and the tests check both
 * sides, including that messages name the SQL or the path and that a failed call changes no data.
 * Tests that do not depend on storage run twice, in memory and on a file. Those about reopening,
 * read-only access or damage make their own file in a temporary folder.
 */
#include "engine/db/Database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tests/support/temp/TempDir.h"

using eng::Database;
using eng::DbOpenMode;
using eng::DbValue;
using testing::HasSubstr;

namespace {

// ASSERT macros cannot be used in a function that returns a value, so a failed open marks the test
// as failed and still hands back the result's database, which is then closed.
Database OpenOrFail(const std::string& path, DbOpenMode mode = DbOpenMode::ReadWriteCreate) {
    auto opened = Database::Open(path, mode);
    EXPECT_TRUE(opened.ok()) << opened.message();
    return std::move(opened).value();
}

std::vector<std::vector<DbValue>> Rows(Database& db, std::string_view sql) {
    auto rows = db.Select(sql);
    EXPECT_TRUE(rows.ok()) << rows.message();
    return rows->rows;
}

class DatabaseOn : public testing::TestWithParam<bool> {
protected:
    // Each test runs on ":memory:" and on a file.
    Database OpenFresh() {
        // A ":memory:" database belongs to its own connection, so each open starts empty. The file
        // starts empty because folder_ is made anew for each test.
        return OpenOrFail(GetParam() ? (folder_.path() / "play.db").string() : ":memory:");
    }
    // Outlives the Database in the test body, so the file is closed before the folder object is
    // destroyed.
    eng::test::TempDir folder_;
};

INSTANTIATE_TEST_SUITE_P(Storage, DatabaseOn, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "File" : "Memory"; });

TEST_P(DatabaseOn, InsertsSelectsAndUpdatesWithBoundValues) {
    Database db = OpenFresh();
    ASSERT_TRUE(
        db.Execute("CREATE TABLE t (id integer primary key, n integer, x real, s text, z integer)").ok());

    auto inserted = db.Execute("INSERT INTO t (n, x, s, z) VALUES (?, ?, ?, ?)", {7, 2.5, "鍵", nullptr});
    ASSERT_TRUE(inserted.ok()) << inserted.message();
    EXPECT_EQ(inserted->changes, 1);
    // An integer primary key is SQLite's row id, and the first row of an empty table gets 1.
    EXPECT_EQ(inserted->lastInsertRowId, 1);
    ASSERT_TRUE(db.Execute("INSERT INTO t (n, x, s, z) VALUES (?, ?, ?, ?)", {8, -1.0, "", 3}).ok());

    // Finds the row by its non-ASCII text, so the bound bytes must match the stored ones exactly.
    auto updated = db.Execute("UPDATE t SET n = ? WHERE s = ?", {70, "鍵"});
    ASSERT_TRUE(updated.ok()) << updated.message();
    EXPECT_EQ(updated->changes, 1);

    auto rows = db.Select("SELECT n, x, s, z FROM t WHERE n >= ? ORDER BY id", {0});
    ASSERT_TRUE(rows.ok()) << rows.message();
    EXPECT_EQ(rows->columns, (std::vector<std::string>{"n", "x", "s", "z"}));
    const std::vector<std::vector<DbValue>> expected = {{70, 2.5, "鍵", nullptr}, {8, -1.0, "", 3}};
    EXPECT_EQ(rows->rows, expected);
    EXPECT_TRUE(rows->At(0, 3).IsNull());
    // An empty string has to come back as text and not turn into null.
    EXPECT_TRUE(rows->At(1, 2).IsText());
    EXPECT_TRUE(rows->At(5, 0).IsNull());  // outside the result
    EXPECT_TRUE(rows->At(0, 9).IsNull());
    // The lookup ignores case: "S" finds column s, at index 2 counted from 0.
    EXPECT_EQ(rows->ColumnIndex("S"), 2u);
    EXPECT_EQ(rows->ColumnIndex("missing"), eng::DbRows::npos);
    EXPECT_FALSE(db.InTransaction());  // auto-commit
}

TEST_P(DatabaseOn, HostileValuesStayData) {
    Database db = OpenFresh();
    ASSERT_TRUE(db.Execute("CREATE TABLE t (id integer primary key, s text)").ok());
    // Texts that could change a statement if they were pasted into it. The one with a NUL gives
    // its length, 3 + 1 + 4 = 8, because a string built from the pointer alone would end at the
    // NUL.
    const std::vector<std::string> hostile = {"x'); DROP TABLE t; --", "1 OR 1=1", "\"; DELETE FROM t; \"",
                                              std::string("nul\0byte", 8), "?, ?"};
    for (const std::string& text : hostile) {
        ASSERT_TRUE(db.Execute("INSERT INTO t (s) VALUES (?)", {text}).ok()) << text;
    }
    // As a bound value this equals one row's text. Pasted in as SQL, the condition would be true
    // for all five rows.
    auto match = db.Select("SELECT count(*) FROM t WHERE s = ?", {"1 OR 1=1"});
    EXPECT_EQ(match->At(0, 0), DbValue(1));

    std::vector<std::vector<DbValue>> expected;
    for (const std::string& text : hostile)
        expected.push_back({text});
    EXPECT_EQ(Rows(db, "SELECT s FROM t ORDER BY id"), expected);
}

TEST_P(DatabaseOn, RunsOneStatementPerCall) {
    Database db = OpenFresh();
    ASSERT_TRUE(db.Execute("CREATE TABLE t (n integer)").ok());
    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (1)").ok());

    // Neither the first nor the second statement may run.
    auto two = db.Execute("UPDATE t SET n = 2; DROP TABLE t");
    EXPECT_FALSE(two.ok());
    EXPECT_THAT(two.message(), HasSubstr("one statement"));
    EXPECT_EQ(Rows(db, "SELECT n FROM t"), (std::vector<std::vector<DbValue>>{{1}}));

    // Comments, blanks and stray semicolons after the statement do not count as a second one.
    EXPECT_TRUE(db.Execute("UPDATE t SET n = 3; -- a note").ok());
    EXPECT_TRUE(db.Execute("UPDATE t SET n = 4;  ;\n").ok());
    // Text without a statement is an error, not a success that did nothing.
    EXPECT_FALSE(db.Execute("").ok());
    EXPECT_FALSE(db.Execute("  -- nothing").ok());
}

TEST_P(DatabaseOn, ReportsMistakesAsErrors) {
    Database db = OpenFresh();
    ASSERT_TRUE(db.Execute("CREATE TABLE t (n integer)").ok());

    struct Case {
        const char* sql;
        std::vector<DbValue> params;
        const char* says;
    };
    // SQLite treats an unbound parameter as NULL and would insert a row, so the count has to be
    // compared before the statement runs. The row count at the end of the test would show such an
    // insert.
    const std::vector<Case> cases = {
        {"SELEC n FROM t", {}, "syntax error"},
        {"SELECT missing FROM t", {}, "no such column"},
        {"INSERT INTO t VALUES (?)", {}, "takes 1 parameters, 0 given"},
        {"INSERT INTO t VALUES (?)", {1, 2}, "takes 1 parameters, 2 given"},
        {"SELECT n FROM nowhere", {}, "no such table"},
    };
    for (const Case& c : cases) {
        auto result = db.Select(c.sql, c.params);
        EXPECT_FALSE(result.ok()) << c.sql;
        EXPECT_THAT(result.message(), HasSubstr(c.says)) << c.sql;
        EXPECT_THAT(result.message(), HasSubstr(c.sql));
        EXPECT_THAT(result.message(), HasSubstr(db.path()));
        // The rows of a failed result can still be read, and are empty.
        EXPECT_TRUE(result->rows.empty());
    }
    // Nothing was inserted by the calls that failed, and the connection still works.
    EXPECT_EQ(Rows(db, "SELECT count(*) FROM t"), (std::vector<std::vector<DbValue>>{{0}}));
}

TEST_P(DatabaseOn, TransactionRollsBackUnlessCommitted) {
    Database db = OpenFresh();
    ASSERT_TRUE(db.Execute("CREATE TABLE t (n integer)").ok());
    {
        // Never committed, so leaving the block has to undo the insert.
        auto tx = db.Begin();
        ASSERT_TRUE(tx.ok()) << tx.message();
        ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (?)", {1}).ok());
        EXPECT_TRUE(db.InTransaction());
        EXPECT_FALSE(db.Begin().ok());  // no nesting
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(Rows(db, "SELECT count(*) FROM t"), (std::vector<std::vector<DbValue>>{{0}}));

    {
        auto tx = db.Begin();
        ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (?)", {2}).ok());
        // The moved object now has the duty to end the transaction. The emptied tx is destroyed
        // after it and must not undo the commit, which the row 2 read below confirms.
        eng::Transaction moved = std::move(tx).value();
        EXPECT_TRUE(moved.active());
        EXPECT_TRUE(moved.Commit().ok());
        EXPECT_FALSE(moved.active());
        EXPECT_FALSE(moved.Commit().ok());  // already ended
    }
    EXPECT_EQ(Rows(db, "SELECT n FROM t"), (std::vector<std::vector<DbValue>>{{2}}));

    auto explicitRollback = db.Begin();
    ASSERT_TRUE(db.Execute("DELETE FROM t").ok());
    // Brings back the row deleted above, without waiting for the object to be destroyed.
    EXPECT_TRUE(explicitRollback->Rollback().ok());
    EXPECT_EQ(Rows(db, "SELECT n FROM t"), (std::vector<std::vector<DbValue>>{{2}}));
}

TEST(Database, TransactionOutlivingItsDatabaseDoesNothing) {
    // Declared outside the block so that it is still active when the database is closed.
    eng::Transaction tx;
    {
        Database db = OpenOrFail(":memory:");
        tx = std::move(db.Begin()).value();
        EXPECT_TRUE(tx.active());
    }
    // Must report a failure and not reach for the closed connection.
    EXPECT_FALSE(tx.Commit().ok());
    EXPECT_FALSE(tx.active());
}

TEST(Database, KeepsChangesAcrossReopen) {
    eng::test::TempDir folder;
    const std::string path = (folder.path() / "progress.db").string();
    {
        Database db = OpenOrFail(path);
        ASSERT_TRUE(db.Execute("CREATE TABLE t (n integer)").ok());
        ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (?)", {41}).ok());
        ASSERT_TRUE(db.Execute("UPDATE t SET n = n + ?", {1}).ok());
    }
    // This mode does not create a file, so the open succeeds only because the first block left
    // one; 41 + 1 gives 42.
    Database again = OpenOrFail(path, DbOpenMode::ReadWrite);
    EXPECT_EQ(Rows(again, "SELECT n FROM t"), (std::vector<std::vector<DbValue>>{{42}}));
}

TEST(Database, CachedStatementsSurviveSchemaChangesAndEviction) {
    Database db = OpenOrFail(":memory:");
    ASSERT_TRUE(db.Execute("CREATE TABLE t (a integer)").ok());
    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (1)").ok());
    EXPECT_EQ(db.Select("SELECT * FROM t")->columns.size(), 1u);
    // The same SELECT text was compiled while the table had one column. Run again it must give
    // two, so a column count kept from the first run would be wrong.
    ASSERT_TRUE(db.Execute("ALTER TABLE t ADD COLUMN b integer DEFAULT 5").ok());
    EXPECT_EQ(Rows(db, "SELECT * FROM t"), (std::vector<std::vector<DbValue>>{{1, 5}}));

    // A hundred different texts crowd the statement cache. The first of them, a + 0, is then run
    // again and must work whether it was kept or has to be compiled anew.
    for (int i = 0; i < 100; ++i) {
        const std::string sql = "SELECT a + " + std::to_string(i) + " FROM t";
        ASSERT_EQ(Rows(db, sql), (std::vector<std::vector<DbValue>>{{1 + i}}));
    }
    EXPECT_EQ(Rows(db, "SELECT a + 0 FROM t"), (std::vector<std::vector<DbValue>>{{1}}));
}

TEST(Database, ClosedDatabaseRefusesEveryCall) {
    // A default-built Database is closed, and calls on it return errors.
    Database db;
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(db.Execute("SELECT 1").ok());
    EXPECT_FALSE(db.Select("SELECT 1").ok());
    EXPECT_FALSE(db.Begin().ok());
    EXPECT_FALSE(db.CheckIntegrity().ok());

    Database opened = OpenOrFail(":memory:");
    Database taken = std::move(opened);
    EXPECT_TRUE(taken.Select("SELECT 1").ok());
    EXPECT_FALSE(opened.Select("SELECT 1").ok());  // NOLINT(bugprone-use-after-move): moved-from is closed
}

TEST(Database, FailuresReachTheLog) {
    eng::Log log;
    std::vector<std::string> lines;
    log.AddListener([&](std::string_view line) { lines.emplace_back(line); });
    Database db = OpenOrFail(":memory:");
    // The database is given the log's address, so log is declared first and outlives it.
    db.SetLog(&log);
    EXPECT_FALSE(db.Execute("SELECT n FROM nowhere").ok());
    // One failure gives exactly one line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("no such table"));
}

TEST(DatabaseOpen, RefusesWhatCannotHoldProgress) {
    eng::test::TempDir folder;
    const std::string notDb = (folder.path() / "notes.db").string();
    // The file does not start with SQLite's header. SQLite reads a file only when it is first
    // needed, so Open has to touch the content to report this.
    std::ofstream(notDb) << std::string(4096, 'x') << "this is not a database\n";
    const std::string empty = (folder.path() / "empty.db").string();
    // Creates the file and closes it at once. The braces matter: with parentheses this would
    // declare a variable named empty.
    std::ofstream{empty};

    struct Case {
        const char* name;
        std::string path;
        DbOpenMode mode;
        int code;
    };
    // For an empty name SQLite itself opens a temporary database that is gone after closing, so
    // Open has to refuse that case on its own.
    const std::vector<Case> cases = {
        {"not a database", notDb, DbOpenMode::ReadWriteCreate, SQLITE_NOTADB},
        {"not a database, read-only", notDb, DbOpenMode::ReadOnly, SQLITE_NOTADB},
        {"missing folder", (folder.path() / "no/such/folder/progress.db").string(),
         DbOpenMode::ReadWriteCreate, SQLITE_CANTOPEN},
        {"missing file, no create", (folder.path() / "absent.db").string(), DbOpenMode::ReadWrite,
         SQLITE_CANTOPEN},
        {"missing file, read-only", (folder.path() / "absent.db").string(), DbOpenMode::ReadOnly,
         SQLITE_CANTOPEN},
        {"a folder", folder.path().string(), DbOpenMode::ReadWriteCreate, SQLITE_CANTOPEN},
        {"no name", "", DbOpenMode::ReadWriteCreate, SQLITE_CANTOPEN},
    };
    for (const Case& c : cases) {
        auto opened = Database::Open(c.path, c.mode);
        EXPECT_FALSE(opened.ok()) << c.name;
        // SQLite keeps the primary code in the low byte of an extended one: 1032 & 0xff is 8,
        // SQLITE_READONLY.
        EXPECT_EQ(opened.error().code & 0xff, c.code) << c.name << ": " << opened.message();
        EXPECT_THAT(opened.message(), HasSubstr(c.path)) << c.name;
        EXPECT_FALSE(opened->IsOpen()) << c.name;
    }
    // The modes without create must not leave a new file behind.
    EXPECT_FALSE(std::filesystem::exists((folder.path() / "absent.db").string()));
    // An empty file is a valid, empty database.
    EXPECT_TRUE(Database::Open(empty).ok());
}

TEST(DatabaseOpen, ReadOnlyRefusesWrites) {
    eng::test::TempDir folder;
    const std::string path = (folder.path() / "progress.db").string();
    {
        Database db = OpenOrFail(path);
        ASSERT_TRUE(db.Execute("CREATE TABLE t (n integer)").ok());
        ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (3)").ok());
    }
    Database db = OpenOrFail(path, DbOpenMode::ReadOnly);
    // Opening succeeds and the refusal comes with the write; the read below still works and finds
    // the old value.
    auto write = db.Execute("UPDATE t SET n = ?", {4});
    EXPECT_FALSE(write.ok());
    EXPECT_EQ(write.error().code & 0xff, SQLITE_READONLY) << write.message();
    EXPECT_THAT(write.message(), HasSubstr(path));
    EXPECT_EQ(Rows(db, "SELECT n FROM t"), (std::vector<std::vector<DbValue>>{{3}}));
}

TEST(DatabaseOpen, DamagedPagesGiveErrors) {
    eng::test::TempDir folder;
    const std::string path = (folder.path() / "progress.db").string();
    {
        Database db = OpenOrFail(path);
        ASSERT_TRUE(db.Execute("CREATE TABLE t (n integer, s text)").ok());
        // About 20 KB of text, so the table needs more than one page of 4096 bytes.
        for (int i = 0; i < 200; ++i) {
            ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (?, ?)", {i, std::string(100, 'a')}).ok());
        }
        // Shows the file is whole before it is damaged, so the later failures come from the
        // damage.
        ASSERT_TRUE(db.CheckIntegrity().ok());
    }
    {
        // Scribble over the table's root page; the schema page stays whole.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // With 4096-byte pages, page 1 with the schema takes offsets 0 to 4095, and the root of
        // the only table comes right after it.
        file.seekp(4096);
        file << std::string(4096, '\xA5');
    }
    // Page 1 is intact, so the open still succeeds; the damage shows only when a query reads the
    // table.
    Database db = OpenOrFail(path);
    auto rows = db.Select("SELECT sum(n) FROM t");
    EXPECT_FALSE(rows.ok());
    EXPECT_EQ(rows.error().code & 0xff, SQLITE_CORRUPT) << rows.message();
    EXPECT_THAT(rows.message(), HasSubstr(path));
    auto check = db.CheckIntegrity();
    EXPECT_FALSE(check.ok());
    EXPECT_THAT(check.message(), HasSubstr(path));
}

}  // namespace
