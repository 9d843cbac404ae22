#pragma once

#include <string>

namespace eng {

// What went wrong in a database call. code is SQLite's (extended) result code.
struct DbError {
    int code = 0;
    std::string message;
};

}  // namespace eng
