#pragma once

#include <string>
#include <utility>
#include <variant>

namespace eng {

// What went wrong, worded for a log line: it always names the file and the entry.
struct AssetError {
    std::string message;
};

// A value or the reason there is none. Used where a missing or damaged asset must be
// reported without exceptions crossing the engine boundary.
template <class T>
class AssetResult {
public:
    AssetResult(T value) : state_(std::move(value)) {}
    AssetResult(AssetError error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }

    // Only valid when ok().
    T& value() & { return std::get<T>(state_); }
    const T& value() const& { return std::get<T>(state_); }
    T&& value() && { return std::get<T>(std::move(state_)); }

    // Empty when ok().
    const std::string& error() const {
        static const std::string kNone;
        const auto* failure = std::get_if<AssetError>(&state_);
        return failure != nullptr ? failure->message : kNone;
    }

private:
    std::variant<T, AssetError> state_;
};

}  // namespace eng
