/*
 * Gathers named byte blocks in a sorted map, then writes them in one pass to a new SQLite
 * database. Add only touches memory; WriteTo does all the file work and leaves the entries
 * unchanged, so it can be called again. Each failure in WriteTo returns early, and the two
 * deleters then release the statement and the connection.
 */
#include "tools/packer/SqlarWriter.h"

#include <sqlite3.h>
#include <zlib.h>

#include <memory>
#include <system_error>

namespace packer {

namespace {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

}  // namespace

bool SqlarWriter::Add(const std::string& name, std::vector<std::uint8_t> data) {
    // On a duplicate name the first entry stays and the new data is dropped.
    return entries_.emplace(name, std::move(data)).second;
}

std::optional<std::string> SqlarWriter::WriteTo(const std::filesystem::path& file) const {
    const std::string label = file.string();
    std::error_code ec;
    // A file that does not exist is no error here. An old archive left in place would make CREATE
    // TABLE fail.
    std::filesystem::remove(file, ec);
    if (ec) return label + ": cannot replace (" + ec.message() + ")";

    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(label.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before the result is tested, since SQLite usually returns a handle even when opening
    // fails, and it must be closed too.
    std::unique_ptr<sqlite3, DbCloser> db(raw);
    if (opened != SQLITE_OK)
        return label + ": cannot create (" + (raw ? sqlite3_errmsg(raw) : "out of memory") + ")";
    auto exec = [&db, &label](const std::string& sql) -> std::optional<std::string> {
        char* message = nullptr;
        if (sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::string text = label + ": " + (message ? message : "SQLite error");
            sqlite3_free(message);
            return text;
        }
        return std::nullopt;
    };
    // No journal: the file is new, and a failed write is deleted by the caller anyway.
    if (auto failed = exec(
            "PRAGMA page_size = " + std::to_string(kPageSize) +
            "; PRAGMA journal_mode = OFF; PRAGMA auto_vacuum = NONE; PRAGMA encoding = 'UTF-8';"
            "BEGIN; CREATE TABLE sqlar(name TEXT PRIMARY KEY, mode INT, mtime INT, sz INT, data BLOB);")) {
        return failed;
    }
    sqlite3_stmt* rawInsert = nullptr;
    sqlite3_prepare_v2(db.get(), "INSERT INTO sqlar(name, mode, mtime, sz, data) VALUES (?1, ?2, 0, ?3, ?4)",
                       -1, &rawInsert, nullptr);
    std::unique_ptr<sqlite3_stmt, StmtFinalizer> insert(rawInsert);
    if (!insert) return label + ": " + sqlite3_errmsg(db.get());

    std::vector<Bytef> packed;
    for (const auto& [name, data] : entries_) {
        // Stored deflated only when that is smaller: the reader tells them apart by size.
        uLongf packedSize = compressBound(static_cast<uLong>(data.size()));
        packed.resize(packedSize);
        // compress2 replaces packedSize, at first the worst-case bound, with the real length. If
        // 1000 bytes deflate to 300, the blob has 300 bytes and sz stays 1000; a result of 1000 or
        // more stores the raw bytes.
        const bool deflated = !data.empty() &&
                              compress2(packed.data(), &packedSize, data.data(),
                                        static_cast<uLong>(data.size()), kCompressionLevel) == Z_OK &&
                              packedSize < data.size();
        // A statement that has been stepped must be reset before it takes new values.
        // SQLITE_STATIC means no copy is made, so name, data and packed must stay untouched until
        // the step below is done.
        sqlite3_reset(insert.get());
        sqlite3_bind_text(insert.get(), 1, name.c_str(), static_cast<int>(name.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert.get(), 2, kMode);
        sqlite3_bind_int64(insert.get(), 3, static_cast<sqlite3_int64>(data.size()));
        if (data.empty()) {
            // An empty vector may give a null pointer, which would be stored as NULL instead of an
            // empty blob.
            sqlite3_bind_zeroblob(insert.get(), 4, 0);
        } else if (deflated) {
            sqlite3_bind_blob(insert.get(), 4, packed.data(), static_cast<int>(packedSize), SQLITE_STATIC);
        } else {
            sqlite3_bind_blob(insert.get(), 4, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(insert.get()) != SQLITE_DONE) {
            return label + ": cannot store '" + name + "' (" + sqlite3_errmsg(db.get()) + ")";
        }
    }
    insert.reset();
    if (auto failed = exec("COMMIT;")) return failed;
    // The statement is already finalized, so the connection can close at once. release() keeps
    // DbCloser from closing it a second time.
    if (sqlite3_close_v2(db.release()) != SQLITE_OK) return label + ": cannot close";
    return std::nullopt;
}

}  // namespace packer
