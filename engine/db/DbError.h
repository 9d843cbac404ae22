#pragma once

#include <string>

namespace eng {

// What went wrong in a database call. code is SQLite's (extended) result code.
struct DbError {
    int code = 0;
    std::string message;

    // The file is not a database or its pages do not hold together: no retry will help.
    bool IsDamage() const;
    // Another connection holds the lock: the same call may work a moment later.
    bool IsBusy() const;
    // The file or its folder cannot be written (or the file cannot be opened for writing).
    bool IsWriteProtected() const;
};

}  // namespace eng
