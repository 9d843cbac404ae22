/*
 * Checks that the cache folder comes from an absolute XDG value first, then from an absolute home
 * with .cache added, and that there is none when neither is usable.
 */
#include "engine/storage/CacheFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(CacheFolder, FollowsXdgThenHomeAndIgnoresRelativeValues) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;  // nullptr: no cache folder
    } cases[] = {
        {"/c", "/h", "/c/soramine"},
        {"", "/h", "/h/.cache/soramine"},
        {"relative", "/h", "/h/.cache/soramine"},
        {"relative", "also/relative", nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        auto folder = eng::CacheFolder::Resolve(c.xdg, c.home);
        // A null expectation has to be sorted out first, since no path can be built from it.
        if (c.expected) {
            ASSERT_TRUE(folder.has_value()) << c.xdg << " " << c.home;
            EXPECT_EQ(*folder, std::filesystem::path(c.expected));
        } else {
            EXPECT_FALSE(folder.has_value()) << c.xdg << " " << c.home;
        }
    }
}

}  // namespace
