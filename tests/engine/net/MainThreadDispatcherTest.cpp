#include "engine/net/MainThreadDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace eng {
namespace {

TEST(MainThreadDispatcherTest, RunsActionsInPostingOrderOnlyWhenDrained) {
    MainThreadDispatcher dispatcher;
    std::vector<int> ran;
    for (int i = 0; i < 5; ++i)
        dispatcher.Post([&ran, i] { ran.push_back(i); });
    dispatcher.Post(nullptr);  // ignored
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(dispatcher.Pending(), 5u);
    EXPECT_EQ(dispatcher.Drain(), 5u);
    EXPECT_THAT(ran, ::testing::ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(dispatcher.Drain(), 0u);
}

TEST(MainThreadDispatcherTest, ActionsPostedWhileDrainingWaitForTheNextDrain) {
    MainThreadDispatcher dispatcher;
    int runs = 0;
    // Re-posts itself every time: must run once per drain, not loop for ever.
    std::function<void()> again = [&] {
        ++runs;
        dispatcher.Post(again);
    };
    dispatcher.Post(again);
    dispatcher.Post([&] { dispatcher.Post([&] { runs += 100; }); });
    EXPECT_EQ(dispatcher.Drain(), 2u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dispatcher.Drain(), 2u);
    EXPECT_EQ(runs, 102);
    EXPECT_EQ(dispatcher.Drain(), 1u);
    EXPECT_EQ(runs, 103);
}

TEST(MainThreadDispatcherTest, ActionsAfterOneThatThrowsAreKept) {
    MainThreadDispatcher dispatcher;
    std::vector<int> ran;
    dispatcher.Post([&] { ran.push_back(1); });
    dispatcher.Post([&] {
        dispatcher.Post([&] { ran.push_back(4); });
        throw std::runtime_error("boom");
    });
    dispatcher.Post([&] { ran.push_back(3); });
    EXPECT_THROW(dispatcher.Drain(), std::runtime_error);
    EXPECT_THAT(ran, ::testing::ElementsAre(1));
    EXPECT_EQ(dispatcher.Drain(), 2u);
    EXPECT_THAT(ran, ::testing::ElementsAre(1, 3, 4));
}

TEST(MainThreadDispatcherTest, PostsFromOtherThreadsAllRunOnTheDrainingThreadInTheirOrder) {
    MainThreadDispatcher dispatcher;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);
    bool allOnMain = true;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                dispatcher.Post([&, t, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    seen[t].push_back(i);
                });
            }
        });
    }
    // Drain while they post, like frames running during network replies.
    std::size_t total = 0;
    while (total < static_cast<std::size_t>(kThreads * kPerThread)) {
        total += dispatcher.Drain();
        std::this_thread::yield();
    }
    for (auto& poster : posters)
        poster.join();
    EXPECT_EQ(dispatcher.Drain(), 0u);
    EXPECT_TRUE(allOnMain);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i)
            ASSERT_EQ(seen[t][i], i);
    }
}

}  // namespace
}  // namespace eng
