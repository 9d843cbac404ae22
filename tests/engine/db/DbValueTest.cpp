/*
 * Checks that one database value converts to integers, a double and text by SQLite's column rules,
 * and that values of different kinds stay unequal even when they convert alike.
 */
#include "engine/db/DbValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using eng::DbValue;

namespace {

TEST(DbValue, ConvertsAsSQLiteReadsColumns) {
    struct Case {
        DbValue value;
        std::int64_t asInt64;
        std::int32_t asInt32;
        double asDouble;
        std::string asText;
    };
    constexpr auto kMax32 = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin32 = std::numeric_limits<std::int32_t>::min();
    // Integers out of range clamp instead of wrapping: 2^40 read as 32 bits gives 2147483647.
    // Fractions drop towards zero, so 2.75 gives 2. Text yields its longest numeric prefix, so "
    // +12abc" gives 12 while its text form stays untouched.
    const std::vector<Case> cases = {
        {nullptr, 0, 0, 0.0, ""},
        {9, 9, 9, 9.0, "9"},
        {std::int64_t{1} << 40, std::int64_t{1} << 40, kMax32, 1099511627776.0, "1099511627776"},
        {-(std::int64_t{1} << 40), -(std::int64_t{1} << 40), kMin32, -1099511627776.0, "-1099511627776"},
        {2.75, 2, 2, 2.75, "2.75"},
        {1e300, std::numeric_limits<std::int64_t>::max(), kMax32, 1e300, "1e+300"},
        {"9", 9, 9, 9.0, "9"},
        {" +12abc", 12, 12, 12.0, " +12abc"},
        {"3.9", 3, 3, 3.9, "3.9"},
        {"-7", -7, -7, -7.0, "-7"},
        {"abc", 0, 0, 0.0, "abc"},
        {"", 0, 0, 0.0, ""},
        {"99999999999999999999", std::numeric_limits<std::int64_t>::max(), kMax32, 1e20,
         "99999999999999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.value));
        EXPECT_EQ(c.value.AsInt64(), c.asInt64);
        EXPECT_EQ(c.value.AsInt32(), c.asInt32);
        EXPECT_DOUBLE_EQ(c.value.AsDouble(), c.asDouble);
        EXPECT_EQ(c.value.AsText(), c.asText);
    }
}

TEST(DbValue, KeepsKindsApart) {
    EXPECT_NE(DbValue(1), DbValue("1"));
    EXPECT_NE(DbValue(1), DbValue(1.0));
    EXPECT_NE(DbValue(""), DbValue(nullptr));
    // A null char pointer becomes SQL NULL, whereas the empty string above is a text value in its
    // own right.
    EXPECT_TRUE(DbValue(static_cast<const char*>(nullptr)).IsNull());
    EXPECT_TRUE(DbValue(std::optional<int>()).IsNull());
    EXPECT_EQ(DbValue(std::optional<int>(4)), DbValue(4));
    EXPECT_EQ(DbValue(true), DbValue(1));
    // 4000000000 exceeds the signed 32-bit maximum of 2147483647, so the value has to be widened
    // to 64 bits to stay positive.
    EXPECT_EQ(DbValue(std::uint32_t{4000000000u}).AsInt64(), 4000000000);

    EXPECT_EQ(DbValue(nullptr).As<std::optional<int>>(), std::nullopt);
    EXPECT_EQ(DbValue("5").As<std::optional<std::int32_t>>(), 5);
    EXPECT_TRUE(DbValue(2).As<bool>());
}

}  // namespace
