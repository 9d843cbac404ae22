/*
 * Keeps entries in a map and writes all of them into a fresh SQLite archive on each Open, then
 * reopens that file as an AssetPack owned by the fixture. Add alone changes neither the file nor a
 * pack that is already open.
 */
#include "tests/support/PackFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <memory>
#include <system_error>
#include <vector>

namespace eng::test {

PackFixture::PackFixture() = default;

PackFixture::~PackFixture() {
    pack_.reset();
}  // closed before its folder goes

PackFixture& PackFixture::Add(std::string name, std::string_view text) {
    entries_[std::move(name)] = std::string(text);
    return *this;
}

AssetPack* PackFixture::Open() {
    // Closes the previous pack before its file is deleted, so pointers from an earlier Open are
    // invalid from here on, even if this call fails.
    pack_.reset();
    std::error_code ignored;
    // A leftover file would already hold the sqlar table and make CREATE TABLE fail. On the first
    // Open there is nothing to remove, hence the ignored error.
    std::filesystem::remove(file(), ignored);

    sqlite3* raw = nullptr;
    if (sqlite3_open(file().string().c_str(), &raw) != SQLITE_OK) {
        ADD_FAILURE() << "cannot write " << file() << ": " << (raw ? sqlite3_errmsg(raw) : "no memory");
        // SQLite can hand back a handle even when opening fails, and it must still be closed;
        // closing null does nothing.
        sqlite3_close(raw);
        return nullptr;
    }
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    auto fail = [&](const char* what) {
        ADD_FAILURE() << what << " " << file() << ": " << sqlite3_errmsg(db.get());
        return nullptr;
    };
    if (sqlite3_exec(db.get(),
                     "CREATE TABLE sqlar(name TEXT PRIMARY KEY, mode INT, mtime INT, sz INT, data BLOB)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail("cannot create sqlar in");
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.get(), "INSERT INTO sqlar VALUES (?, 33188, 0, ?, ?)", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        return fail("cannot prepare the insert for");
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> insert(stmt, sqlite3_finalize);
    for (const auto& [name, text] : entries_) {
        // Stored entries have sz equal to the data's length.
        sqlite3_bind_text(insert.get(), 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert.get(), 2, static_cast<sqlite3_int64>(text.size()));
        sqlite3_bind_blob(insert.get(), 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert.get()) != SQLITE_DONE) return fail("cannot add an entry to");
        // A finished statement must be reset before it can be bound and run for the next entry.
        sqlite3_reset(insert.get());
    }
    // The statement goes first because sqlite3_close refuses to close a connection with
    // unfinalized statements. The connection must then be closed before AssetPack opens the file.
    insert.reset();
    db.reset();

    auto opened = AssetPack::Open(file());
    if (!opened) {
        ADD_FAILURE() << opened.error();
        return nullptr;
    }
    pack_.emplace(std::move(opened).value());
    return &*pack_;
}

}  // namespace eng::test
