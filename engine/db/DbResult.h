#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/db/DbError.h"

namespace eng {

// A value or the error that kept it from being made. Database failures are values, never
// exceptions. value() is always safe to call: after a failure it is a default value.
template <class T>
class [[nodiscard]] DbResult {
public:
    DbResult(T value) : value_(std::move(value)) {}
    DbResult(DbError error) : error_(std::move(error)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & { return value_; }
    const T& value() const& { return value_; }
    T&& value() && { return std::move(value_); }
    T& operator*() & { return value_; }
    const T& operator*() const& { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

    // Empty on success.
    const DbError& error() const { return error_ ? *error_ : kNoError; }
    const std::string& message() const { return error().message; }

private:
    static inline const DbError kNoError{};
    T value_{};
    std::optional<DbError> error_;
};

template <>
class [[nodiscard]] DbResult<void> {
public:
    DbResult() = default;
    DbResult(DbError error) : error_(std::move(error)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }

    const DbError& error() const { return error_ ? *error_ : kNoError; }
    const std::string& message() const { return error().message; }

private:
    static inline const DbError kNoError{};
    std::optional<DbError> error_;
};

using DbStatus = DbResult<void>;

}  // namespace eng
