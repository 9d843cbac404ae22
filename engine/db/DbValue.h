/*
 * Holds one database value in a variant whose alternative is set by the constructor used, and lets
 * ordinary C++ types convert to it implicitly. Reading back goes through As, which picks the
 * conversion at compile time from the requested type and hands the work to the As... methods.
 * Reading leaves the stored kind as it is.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace eng {

// One SQL value: null, integer, real or text (blobs are read as text bytes).
class DbValue {
public:
    using Data = std::variant<std::monostate, std::int64_t, double, std::string>;

    // The variant's first alternative is monostate, so a default value is null.
    DbValue() = default;
    DbValue(std::nullptr_t) {}
    DbValue(std::nullopt_t) {}
    // Unsigned 64-bit values are left out: they would wrap into negative numbers.
    template <class I>
    requires std::integral<I> &&
        (!std::same_as<I, char>)&&(std::is_signed_v<I> || sizeof(I) < sizeof(std::int64_t)) DbValue(I v)
        : data_(static_cast<std::int64_t>(v)) {}
    template <std::floating_point F>
    DbValue(F v) : data_(static_cast<double>(v)) {}
    DbValue(std::string v) : data_(std::move(v)) {}
    DbValue(std::string_view v) : data_(std::string(v)) {}
    DbValue(const char* v);
    template <class T>
    DbValue(const std::optional<T>& v) {
        // An empty optional leaves the value null; one holding the int 5 goes through the integral
        // constructor and is stored as a 64-bit 5.
        if (v) *this = DbValue(*v);
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(data_); }
    bool IsInt() const { return std::holds_alternative<std::int64_t>(data_); }
    bool IsReal() const { return std::holds_alternative<double>(data_); }
    bool IsText() const { return std::holds_alternative<std::string>(data_); }
    const Data& data() const { return data_; }

    // Conversions as SQLite makes them: null reads as 0 or "", text as its leading number.
    std::int64_t AsInt64() const;
    std::int32_t AsInt32() const;  // clamped to the 32-bit range
    double AsDouble() const;
    std::string AsText() const;

    template <class T>
    T As() const;

    // The kind is compared before the content: integer 1 differs from real 1.0, and two nulls are
    // equal, unlike in SQL.
    friend bool operator==(const DbValue&, const DbValue&) = default;
    friend std::ostream& operator<<(std::ostream& out, const DbValue& value);

private:
    Data data_;
};

template <class T>
T DbValue::As() const {
    if constexpr (std::is_same_v<T, std::string>) {
        return AsText();
    } else if constexpr (std::is_same_v<T, bool>) {
        // Goes through the integer reading, so 0.5 is cut to 0 and counts as false.
        return AsInt64() != 0;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return AsInt32();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return AsInt64();
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(AsDouble());
    } else if constexpr (requires { typename T::value_type; } &&
                         std::is_same_v<T, std::optional<typename T::value_type>>) {
        // Null has to be caught before the inner conversion, which would turn it into 0 or empty
        // text.
        if (IsNull()) return std::nullopt;
        return As<typename T::value_type>();
    } else {
        // The condition depends on T so that it fails only when this branch is instantiated for an
        // unsupported type.
        static_assert(sizeof(T) == 0, "no database conversion for this field type");
    }
}

}  // namespace eng
