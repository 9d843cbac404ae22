#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/db/DbResult.h"
#include "engine/db/DbRows.h"
#include "engine/db/DbTable.h"
#include "engine/db/DbValue.h"
#include "engine/db/Statement.h"
#include "engine/db/Transaction.h"

struct sqlite3;

namespace eng {

class Log;

// ReadOnlyImmutable reads a file whose folder cannot be written (a write-ahead-log database needs
// to make its index file beside it): the file is taken as unchanging and a log beside it is not read.
enum class DbOpenMode { ReadWriteCreate, ReadWrite, ReadOnly, ReadOnlyImmutable };

struct DbChange {
    std::int64_t changes = 0;          // rows the statement inserted, updated or deleted
    std::int64_t lastInsertRowId = 0;  // rowid of the connection's latest insert
};

struct DbColumnDef {
    std::string_view name;
    std::string_view declaration;
};

// One SQLite connection. Every call runs one statement, in auto-commit mode unless a
// Transaction is open. Values always travel as bound parameters, never inside the SQL text.
// Failures come back as values whose message names the database file.
//
// Statements are prepared once and kept (a few dozen, most recently used), so the same SQL
// text run again costs only its binding and steps.
class Database {
public:
    using Params = std::span<const DbValue>;

    Database();
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A file path or ":memory:". The file's header is read at once, so a file that is not a
    // database fails here. Writable files use write-ahead logging: each commit is one append,
    // and a crash keeps every committed change. `busyTimeoutMs` is how long opening, and then each
    // statement, waits for another connection's lock before failing as busy; a caller that must
    // never stall passes 0 and handles the busy failure itself.
    static constexpr int kBusyTimeoutMs = 2000;
    static DbResult<Database> Open(std::string path, DbOpenMode mode = DbOpenMode::ReadWriteCreate,
                                   int busyTimeoutMs = kBusyTimeoutMs);

    bool IsOpen() const { return db_ != nullptr; }
    // Whether writes are refused: opened read-only, or SQLite found the file write-protected.
    bool IsReadOnly() const;
    const std::string& path() const { return path_; }
    // Each failure is also written to this log (not owned; may be null).
    void SetLog(Log* log) { log_ = log; }

    DbResult<DbChange> Execute(std::string_view sql, Params params = {});
    DbResult<DbChange> Execute(std::string_view sql, std::initializer_list<DbValue> params) {
        return Execute(sql, Params(params.begin(), params.size()));
    }

    DbResult<DbRows> Select(std::string_view sql, Params params = {});
    DbResult<DbRows> Select(std::string_view sql, std::initializer_list<DbValue> params) {
        return Select(sql, Params(params.begin(), params.size()));
    }

    // Rows read into records of a type that describes itself (static DbTable<R> Describe()).
    // Each result column fills the field of the same name; a column the record lacks is an error.
    template <class R>
    DbResult<std::vector<R>> SelectRecords(std::string_view sql, Params params = {});
    template <class R>
    DbResult<std::vector<R>> SelectRecords(std::string_view sql, std::initializer_list<DbValue> params) {
        return SelectRecords<R>(sql, Params(params.begin(), params.size()));
    }
    // The first row as a record; nullopt when there is none.
    template <class R>
    DbResult<std::optional<R>> SelectFirst(std::string_view sql, Params params = {});
    template <class R>
    DbResult<std::optional<R>> SelectFirst(std::string_view sql, std::initializer_list<DbValue> params) {
        return SelectFirst<R>(sql, Params(params.begin(), params.size()));
    }

    // CREATE TABLE IF NOT EXISTS with the columns in order; names are quoted, declarations are
    // SQL written by the record's author ("integer primary key not null").
    DbStatus CreateTable(std::string_view table, std::span<const DbColumnDef> columns);
    template <class R>
    DbStatus CreateTable();

    DbResult<Transaction> Begin();
    bool InTransaction() const;

    // Checks the file (as CheckFile), then reads every page ("PRAGMA quick_check"); a damaged
    // file gives an error whose IsDamage() is true.
    DbStatus CheckIntegrity();

    // Why the file at `path` cannot be a whole database, judged from its header and length
    // without opening it (SQLite writes whole pages, and the header names how many the file held
    // at its last write); nothing when it may be one, and for an empty or missing file. Catches a
    // file cut short even where the pages left still read as valid, and, run before Open, keeps
    // SQLite from deleting the log beside a file it cannot read.
    static std::optional<std::string> CheckFile(const std::string& path);

    // "name" with inner quotes doubled, for a name that has to go into SQL text.
    static std::string QuoteName(std::string_view name);

private:
    struct CachedStatement {
        std::string sql;
        Statement statement;
    };
    static constexpr std::size_t kCachedStatements = 32;
    static constexpr int kGenericError = 1;  // SQLITE_ERROR

    DbResult<Statement*> Prepare(std::string_view sql, Params params);
    DbError Fail(int code, std::string_view sql) const;
    DbError Fail(int code, std::string_view sql, std::string_view what) const;

    // Declared first so that the cached statements are finalised before the connection closes.
    std::shared_ptr<sqlite3> db_;
    std::string path_;
    std::vector<CachedStatement> cache_;
    Log* log_ = nullptr;
};

template <class R>
DbResult<std::vector<R>> Database::SelectRecords(std::string_view sql, Params params) {
    DbResult<DbRows> rows = Select(sql, params);
    if (!rows) return rows.error();
    const DbTable<R> table = R::Describe();
    std::vector<const DbColumn<R>*> fields;
    fields.reserve(rows->columns.size());
    for (const std::string& name : rows->columns) {
        const DbColumn<R>* column = table.Find(name);
        if (!column) {
            return Fail(kGenericError, sql,
                        "result column \"" + name + "\" is not a field of " + std::string(table.name));
        }
        fields.push_back(column);
    }
    std::vector<R> records;
    records.reserve(rows->rows.size());
    for (const std::vector<DbValue>& row : rows->rows) {
        R& record = records.emplace_back();
        for (std::size_t i = 0; i < fields.size() && i < row.size(); ++i)
            fields[i]->load(record, row[i]);
    }
    return records;
}

template <class R>
DbResult<std::optional<R>> Database::SelectFirst(std::string_view sql, Params params) {
    DbResult<std::vector<R>> records = SelectRecords<R>(sql, params);
    if (!records) return records.error();
    if (records->empty()) return std::optional<R>();
    return std::optional<R>(std::move(records->front()));
}

template <class R>
DbStatus Database::CreateTable() {
    const DbTable<R> table = R::Describe();
    std::vector<DbColumnDef> columns;
    columns.reserve(table.columns.size());
    for (const DbColumn<R>& column : table.columns)
        columns.push_back({column.name, column.declaration});
    return CreateTable(table.name, columns);
}

}  // namespace eng
