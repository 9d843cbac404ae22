/*
 * Sorts SQLite result codes into three kinds of failure by their primary code alone, so extended
 * codes fall into the same groups.
 */
#include "engine/db/DbError.h"

#include <sqlite3.h>

namespace eng {

namespace {

int Primary(int code) {
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5, SQLITE_BUSY.
    return code & 0xFF;
}

}  // namespace

bool DbError::IsDamage() const {
    return Primary(code) == SQLITE_CORRUPT || Primary(code) == SQLITE_NOTADB;
}

bool DbError::IsBusy() const {
    return Primary(code) == SQLITE_BUSY || Primary(code) == SQLITE_LOCKED;
}

bool DbError::IsWriteProtected() const {
    return Primary(code) == SQLITE_READONLY || Primary(code) == SQLITE_CANTOPEN ||
           Primary(code) == SQLITE_PERM;
}

}  // namespace eng
