/*
 * Carries a prepared statement through its cycle: bind, step, read the columns, reset for another
 * round, and finalize when the owner goes. Without a handle, the calls report misuse or give an
 * empty result and do not reach SQLite. Column values mean something only after a step that
 * returned a row.
 */
#include "engine/db/Statement.h"

#include <sqlite3.h>

#include <variant>

namespace eng {

void Statement::Finalizer::operator()(sqlite3_stmt* handle) const {
    // The returned code only repeats the failure of the latest step, which Step has already given
    // to its caller.
    sqlite3_finalize(handle);
}

Statement::Statement(sqlite3_stmt* handle) : handle_(handle) {}

int Statement::ParameterCount() const {
    return handle_ ? sqlite3_bind_parameter_count(handle_.get()) : 0;
}

// Stops at the first failure and leaves the earlier parameters bound. Too many values end in
// SQLITE_RANGE; with too few, the remaining parameters keep what they had, which is null after
// Reset.
int Statement::Bind(std::span<const DbValue> params) {
    if (!handle_) return SQLITE_MISUSE;
    // SQLite counts parameters from 1, but columns from 0.
    int index = 1;
    for (const DbValue& param : params) {
        sqlite3_stmt* st = handle_.get();
        const int rc = std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    return sqlite3_bind_null(st, index);
                } else if constexpr (std::is_same_v<V, std::int64_t>) {
                    return sqlite3_bind_int64(st, index, v);
                } else if constexpr (std::is_same_v<V, double>) {
                    return sqlite3_bind_double(st, index, v);
                } else {
                    // The size is passed along, so the text is not cut at a zero byte.
                    return sqlite3_bind_text64(st, index, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
                }
            },
            param.data());
        if (rc != SQLITE_OK) return rc;
        ++index;
    }
    return SQLITE_OK;
}

int Statement::Step() {
    return handle_ ? sqlite3_step(handle_.get()) : SQLITE_MISUSE;
}

int Statement::ColumnCount() const {
    return handle_ ? sqlite3_column_count(handle_.get()) : 0;
}

std::string Statement::ColumnName(int column) const {
    const char* name = handle_ ? sqlite3_column_name(handle_.get(), column) : nullptr;
    return name ? std::string(name) : std::string();
}

DbValue Statement::Column(int column) const {
    sqlite3_stmt* st = handle_.get();
    // SQLite leaves the result undefined for a column outside the row, so the range is checked
    // first.
    if (!st || column < 0 || column >= sqlite3_column_count(st)) return {};
    switch (sqlite3_column_type(st, column)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(st, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(st, column);
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* bytes = sqlite3_column_blob(st, column);
            const int size = sqlite3_column_bytes(st, column);
            // SQLite gives a null pointer for an empty blob; it is read as empty text, not as
            // null.
            if (!bytes || size <= 0) return std::string();
            return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
        }
        default:
            return {};
    }
}

void Statement::Reset() {
    if (!handle_) return;
    // sqlite3_reset rewinds the statement but keeps its bindings, so dropping them takes a second
    // call.
    sqlite3_reset(handle_.get());
    sqlite3_clear_bindings(handle_.get());
}

}  // namespace eng
