#pragma once

#include <memory>
#include <string>

#include "engine/db/DbResult.h"

struct sqlite3;

namespace eng {

// BEGIN on creation (Database::Begin), COMMIT on Commit(), ROLLBACK when it ends uncommitted.
// Holds the connection weakly: a transaction that outlives its database does nothing.
class Transaction {
public:
    Transaction() = default;
    ~Transaction();
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool active() const { return active_; }

    // A failed commit (say, the database is busy) leaves the transaction open, so it can be
    // retried or rolled back.
    DbStatus Commit();
    DbStatus Rollback();

private:
    friend class Database;
    Transaction(std::weak_ptr<sqlite3> db, std::string path);

    DbStatus Finish(const char* sql);

    std::weak_ptr<sqlite3> db_;
    std::string path_;
    bool active_ = false;
};

}  // namespace eng
