/*
 * Turns whichever alternative a value holds into an integer, a real or text, falling back to 0 or
 * empty text instead of reporting an error. Text read as a number loses its leading blanks and one
 * plus sign, and parsing stops at the first character that does not belong to the number. Integer
 * readings clamp instead of wrapping, and the 32-bit one is built on the 64-bit one.
 */
#include "engine/db/DbValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace eng {
namespace {

std::int64_t ClampToInt64(double v) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    // 2^63 is exact in a double; anything at or past it does not fit.
    if (v >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || (s.front() >= '\t' && s.front() <= '\r')))
        s.remove_prefix(1);
    return s;
}

// The leading number of a text, as SQLite reads "12abc" as 12; no number reads as 0.
double LeadingNumber(std::string_view text) {
    text = TrimLeft(text);
    // from_chars accepts a minus sign but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    // When no number is found, from_chars leaves value alone, so the 0 set above is the result.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

DbValue::DbValue(const char* v) {
    if (v) data_ = std::string(v);
}

std::int64_t DbValue::AsInt64() const {
    if (const auto* i = std::get_if<std::int64_t>(&data_)) return *i;
    if (const auto* d = std::get_if<double>(&data_)) return ClampToInt64(*d);
    if (const auto* s = std::get_if<std::string>(&data_)) {
        std::string_view text = TrimLeft(*s);
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Integers stay exact; "3.9", "1e3" and out-of-range digits go through the real reading.
        if (error == std::errc() &&
            (end == text.data() + text.size() || (*end != '.' && *end != 'e' && *end != 'E'))) {
            // "12abc" stops at the a and gives 12 here; "3.9" stops at the dot and goes on to the
            // real reading.
            return value;
        }
        // 3.9 is cut to 3, and twenty nines, too long for 64 bits, read as about 1e20 and clamp to
        // the largest integer.
        return ClampToInt64(LeadingNumber(text));
    }
    return 0;
}

std::int32_t DbValue::AsInt32() const {
    const std::int64_t v = AsInt64();
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

double DbValue::AsDouble() const {
    if (const auto* i = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&data_)) return *d;
    if (const auto* s = std::get_if<std::string>(&data_)) return LeadingNumber(*s);
    return 0;
}

std::string DbValue::AsText() const {
    if (const auto* i = std::get_if<std::int64_t>(&data_)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&data_)) {
        char out[32];
        // Writes the shortest digits that read back as the same double, so 0.1 stays 0.1 and 1.0
        // becomes 1.
        const auto [end, error] = std::to_chars(out, out + sizeof out, *d);
        return error == std::errc() ? std::string(out, end) : std::string();
    }
    if (const auto* s = std::get_if<std::string>(&data_)) return *s;
    return {};
}

std::ostream& operator<<(std::ostream& out, const DbValue& value) {
    if (value.IsNull()) return out << "NULL";
    // The quotes tell the text '5' from the integer 5.
    if (value.IsText()) return out << '\'' << std::get<std::string>(value.data_) << '\'';
    return out << value.AsText();
}

}  // namespace eng
