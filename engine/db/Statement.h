#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/db/DbValue.h"

struct sqlite3_stmt;

namespace eng {

// One prepared SQLite statement. Calls return SQLite result codes; Database turns them into
// errors with messages.
class Statement {
public:
    Statement() = default;
    explicit Statement(sqlite3_stmt* handle);

    bool valid() const { return handle_ != nullptr; }
    sqlite3_stmt* handle() const { return handle_.get(); }

    int ParameterCount() const;
    // Texts are not copied: the values must outlive the steps that use them (Reset drops them).
    int Bind(std::span<const DbValue> params);
    int Step();
    int ColumnCount() const;
    std::string ColumnName(int column) const;
    DbValue Column(int column) const;
    // Ready for the next use, with no bindings left pointing at the caller's values.
    void Reset();

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* handle) const;
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> handle_;
};

}  // namespace eng
