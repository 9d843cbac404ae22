/*
 * Ends an open transaction with one SQL command and keeps active_ in step with the state SQLite
 * reports. Commit, Rollback, the destructor and move assignment all lead to Finish, the one place
 * that uses the connection. The flag travels with a move, so the object moved from has nothing
 * left to end.
 */
#include "engine/db/Transaction.h"

#include <sqlite3.h>

#include <utility>

namespace eng {

Transaction::Transaction(std::weak_ptr<sqlite3> db, std::string path)
    : db_(std::move(db)), path_(std::move(path)), active_(true) {}

Transaction::~Transaction() {
    if (active_) (void)Rollback();
}

Transaction::Transaction(Transaction&& other) noexcept
    : db_(std::move(other.db_)),
      path_(std::move(other.path_)),
      active_(std::exchange(other.active_, false)) {}

Transaction& Transaction::operator=(Transaction&& other) noexcept {
    if (this != &other) {
        // The transaction held so far must end before db_ is overwritten, or its connection would
        // be out of reach.
        if (active_) (void)Rollback();
        db_ = std::move(other.db_);
        path_ = std::move(other.path_);
        active_ = std::exchange(other.active_, false);
    }
    return *this;
}

DbStatus Transaction::Commit() {
    return Finish("COMMIT");
}

DbStatus Transaction::Rollback() {
    return Finish("ROLLBACK");
}

DbStatus Transaction::Finish(const char* sql) {
    if (!active_) return DbError{SQLITE_MISUSE, path_ + ": no transaction is open"};
    // Holding the shared pointer keeps the connection open until this call returns.
    const std::shared_ptr<sqlite3> db = db_.lock();
    if (!db) {
        active_ = false;
        return DbError{SQLITE_MISUSE, path_ + ": the database was closed before the transaction ended"};
    }
    // Autocommit is off while a transaction is open, so finding it on means there is nothing left
    // to end.
    if (sqlite3_get_autocommit(db.get())) {
        // SQLite already rolled it back (after a full disk, for one).
        active_ = false;
        return DbError{SQLITE_ABORT, path_ + ": the transaction was rolled back by the database"};
    }
    const int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Still open after a failed COMMIT; a failed ROLLBACK has nothing left to hold.
        if (sqlite3_get_autocommit(db.get())) active_ = false;
        return DbError{sqlite3_extended_errcode(db.get()),
                       path_ + ": " + sqlite3_errmsg(db.get()) + " (in \"" + sql + "\")"};
    }
    active_ = false;
    return {};
}

}  // namespace eng
