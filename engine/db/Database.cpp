#include "engine/db/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <utility>

#include "engine/log/Log.h"

namespace eng {
namespace {

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

// Leaves a cached statement ready for its next use on every way out of a call.
struct ResetOnExit {
    Statement& statement;
    ~ResetOnExit() { statement.Reset(); }
};

bool IsMemoryPath(std::string_view path) {
    return path == ":memory:";
}

// "file:" URI of a path, every byte outside the unreserved set and "/" percent-encoded.
std::string FileUri(std::string_view path, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/';
        if (plain) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xF];
        }
    }
    uri.append("?").append(query);
    return uri;
}

}  // namespace

Database::Database() = default;
Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        cache_.clear();
        db_ = std::move(other.db_);
        path_ = std::move(other.path_);
        cache_ = std::move(other.cache_);
        log_ = other.log_;
    }
    return *this;
}

DbResult<Database> Database::Open(std::string path, DbOpenMode mode, int busyTimeoutMs) {
    // SQLite reads an empty name as a throw-away temporary file; progress written there would be lost.
    if (path.empty()) return DbError{SQLITE_CANTOPEN, "cannot open database: no file name given"};

    int flags = SQLITE_OPEN_EXRESCODE;
    std::string name = path;
    switch (mode) {
        case DbOpenMode::ReadWriteCreate:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case DbOpenMode::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE;
            break;
        case DbOpenMode::ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case DbOpenMode::ReadOnlyImmutable:
            flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            name = FileUri(path, "immutable=1");
            break;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    std::shared_ptr<sqlite3> db(raw, Closer{});
    if (rc != SQLITE_OK) {
        const std::string reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return DbError{rc, "cannot open database \"" + path + "\": " + reason};
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);

    // SQLite reads the header lazily; read the schema now so that a file that is not a
    // database (or is damaged at its start) fails at open, not at the first query.
    if (sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        return DbError{sqlite3_extended_errcode(db.get()),
                       "cannot use database \"" + path + "\": " + sqlite3_errmsg(db.get())};
    }
    const bool readOnly = mode == DbOpenMode::ReadOnly || mode == DbOpenMode::ReadOnlyImmutable;
    if (!readOnly && !IsMemoryPath(path) && sqlite3_db_readonly(db.get(), "main") != 1) {
        // Write-ahead log with normal sync: a commit is an append without a disk flush of its
        // own; an application crash never loses a committed change and the file stays whole.
        if (sqlite3_exec(db.get(), "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr,
                         nullptr) != SQLITE_OK) {
            return DbError{sqlite3_extended_errcode(db.get()),
                           "cannot use database \"" + path + "\": " + sqlite3_errmsg(db.get())};
        }
    }

    Database out;
    out.db_ = std::move(db);
    out.path_ = std::move(path);
    return out;
}

bool Database::IsReadOnly() const {
    return db_ && sqlite3_db_readonly(db_.get(), "main") == 1;
}

DbError Database::Fail(int code, std::string_view sql) const {
    return Fail(code, sql, db_ ? sqlite3_errmsg(db_.get()) : "database is not open");
}

DbError Database::Fail(int code, std::string_view sql, std::string_view what) const {
    std::string message = (path_.empty() ? std::string("database") : path_) + ": ";
    message.append(what);
    if (!sql.empty()) message.append(" (in \"").append(sql).append("\")");
    if (log_) log_->Line("Database: ", message);
    return DbError{code, std::move(message)};
}

DbResult<Statement*> Database::Prepare(std::string_view sql, Params params) {
    if (!db_) return Fail(SQLITE_MISUSE, sql, "database is not open");
    if (sql.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return Fail(SQLITE_TOOBIG, "", "statement text too long");
    }

    auto found = std::find_if(cache_.begin(), cache_.end(), [&](const auto& c) { return c.sql == sql; });
    if (found != cache_.end()) {
        // Most recently used last; the front is dropped first when the cache is full.
        std::rotate(found, found + 1, cache_.end());
    } else {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v3(db_.get(), sql.data(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &raw, &tail);
        Statement statement(raw);
        if (rc != SQLITE_OK) return Fail(sqlite3_extended_errcode(db_.get()), sql);
        if (!statement.valid()) return Fail(SQLITE_MISUSE, sql, "no statement to run");

        // One statement per call: whatever follows the first one must be empty or a comment,
        // so a second statement can never ride along.
        const char* const end = sql.data() + sql.size();
        sqlite3_stmt* extra = nullptr;
        rc = sqlite3_prepare_v2(db_.get(), tail, static_cast<int>(end - tail), &extra, nullptr);
        const bool more = rc != SQLITE_OK || extra != nullptr;
        sqlite3_finalize(extra);
        if (more) return Fail(SQLITE_MISUSE, sql, "only one statement may run per call");

        if (cache_.size() >= kCachedStatements) cache_.erase(cache_.begin());
        cache_.push_back({std::string(sql), std::move(statement)});
    }

    Statement& statement = cache_.back().statement;
    const int expected = statement.ParameterCount();
    if (static_cast<std::size_t>(expected) != params.size()) {
        return Fail(SQLITE_RANGE, sql,
                    "the statement takes " + std::to_string(expected) + " parameters, " +
                        std::to_string(params.size()) + " given");
    }
    if (const int rc = statement.Bind(params); rc != SQLITE_OK) {
        DbError error = Fail(rc, sql);
        statement.Reset();
        return error;
    }
    return &statement;
}

DbResult<DbChange> Database::Execute(std::string_view sql, Params params) {
    DbResult<Statement*> prepared = Prepare(sql, params);
    if (!prepared) return prepared.error();
    Statement& statement = *prepared.value();
    ResetOnExit reset{statement};
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = statement.Step();
    if (rc != SQLITE_DONE) return Fail(sqlite3_extended_errcode(db_.get()), sql);
    return DbChange{sqlite3_changes64(db_.get()), sqlite3_last_insert_rowid(db_.get())};
}

DbResult<DbRows> Database::Select(std::string_view sql, Params params) {
    DbResult<Statement*> prepared = Prepare(sql, params);
    if (!prepared) return prepared.error();
    Statement& statement = *prepared.value();
    ResetOnExit reset{statement};

    DbRows out;
    int rc = statement.Step();
    // Read the shape after the first step: a schema change re-prepares the statement there,
    // and "SELECT *" may then have more columns than before.
    const int width = statement.ColumnCount();
    out.columns.reserve(static_cast<std::size_t>(width));
    for (int c = 0; c < width; ++c)
        out.columns.push_back(statement.ColumnName(c));
    for (; rc == SQLITE_ROW; rc = statement.Step()) {
        auto& row = out.rows.emplace_back();
        row.reserve(static_cast<std::size_t>(width));
        for (int c = 0; c < width; ++c)
            row.push_back(statement.Column(c));
    }
    if (rc != SQLITE_DONE) return Fail(sqlite3_extended_errcode(db_.get()), sql);
    return out;
}

DbStatus Database::CreateTable(std::string_view table, std::span<const DbColumnDef> columns) {
    std::string sql = "CREATE TABLE IF NOT EXISTS " + QuoteName(table) + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) sql += ", ";
        sql += QuoteName(columns[i].name);
        if (!columns[i].declaration.empty()) sql.append(" ").append(columns[i].declaration);
    }
    sql += ")";
    if (columns.empty()) return Fail(SQLITE_MISUSE, sql, "a table needs at least one column");
    DbResult<DbChange> done = Execute(sql);
    // Created once; keeping the statement would only take a cache place.
    std::erase_if(cache_, [&](const auto& c) { return c.sql == sql; });
    if (!done) return done.error();
    return {};
}

DbResult<Transaction> Database::Begin() {
    if (!db_) return Fail(SQLITE_MISUSE, "BEGIN", "database is not open");
    if (sqlite3_exec(db_.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return Fail(sqlite3_extended_errcode(db_.get()), "BEGIN");
    }
    return Transaction(db_, path_);
}

bool Database::InTransaction() const {
    return db_ && sqlite3_get_autocommit(db_.get()) == 0;
}

std::optional<std::string> Database::CheckFile(const std::string& path) {
    if (IsMemoryPath(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::uint64_t>(in.tellg());
    if (size == 0) return std::nullopt;  // an empty file is an empty database
    unsigned char header[100] = {};
    in.seekg(0);
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (in.gcount() != static_cast<std::streamsize>(sizeof header))
        return "the file is cut short (" + std::to_string(size) + " bytes)";
    static constexpr char kMagic[] = "SQLite format 3";  // and its terminating zero
    if (!std::equal(kMagic, kMagic + sizeof kMagic, header)) return "file is not a database";

    // A log beside the file may hold pages the file itself has not taken in yet (a checkpoint
    // that was cut off): then only SQLite's own reading can judge.
    std::error_code ec;
    const auto log = std::filesystem::file_size(path + "-wal", ec);
    if (!ec && log > 0) return std::nullopt;
    auto number = [&header](int at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    std::uint64_t pageSize = (std::uint32_t{header[16]} << 8) | header[17];
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512) return "file is not a database";
    const bool sizeValid = number(24) == number(92);
    if (size % pageSize != 0 || (sizeValid && size < number(28) * pageSize)) {
        return "the file is cut short (" + std::to_string(size) + " bytes, pages of " +
               std::to_string(pageSize) + ")";
    }
    return std::nullopt;
}

DbStatus Database::CheckIntegrity() {
    if (std::optional<std::string> cut = CheckFile(path_))
        return Fail(SQLITE_CORRUPT, "", "the file is damaged: " + *cut);
    const std::string_view sql = "PRAGMA quick_check";
    DbResult<DbRows> rows = Select(sql);
    if (!rows) return rows.error();
    const std::string verdict = rows->At(0, 0).AsText();
    if (verdict != "ok") return Fail(SQLITE_CORRUPT, sql, "the file is damaged: " + verdict);
    return {};
}

std::string Database::QuoteName(std::string_view name) {
    std::string out = "\"";
    for (const char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace eng
