#include "engine/net/MainThreadDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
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

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(MainThreadDispatcherTest, AwaitingWorkReturnsOnceEveryPieceHasPostedAndFinished) {
    MainThreadDispatcher dispatcher;
    EXPECT_TRUE(dispatcher.AwaitWork().empty());  // nothing out: at once

    // Slow workers that post, then finish: whoever waited finds every outcome queued.
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i) {
        workers.emplace_back([&dispatcher, i, started, work = dispatcher.Begin("worker", 20s)]() mutable {
            started.wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(30 * (i + 1)));
            dispatcher.Post([] {});
            work.Finish();
            work.Finish();  // a second time changes nothing
        });
    }
    EXPECT_EQ(dispatcher.WorkOut(), 3u);
    go.set_value();
    EXPECT_TRUE(dispatcher.AwaitWork().empty());
    EXPECT_EQ(dispatcher.WorkOut(), 0u);
    EXPECT_EQ(dispatcher.Pending(), 3u);
    for (auto& worker : workers)
        worker.join();
}

TEST(MainThreadDispatcherTest, DroppedHandlesFinishTheirWork) {
    MainThreadDispatcher dispatcher;
    {
        MainThreadDispatcher::Work dropped = dispatcher.Begin("dropped", 20s);
        MainThreadDispatcher::Work moved = std::move(dropped);
        EXPECT_FALSE(dropped.outstanding());
        EXPECT_TRUE(moved.outstanding());
        EXPECT_EQ(dispatcher.WorkOut(), 1u);
        // Assigning over a handle finishes what it held.
        moved = dispatcher.Begin("next", 20s);
        EXPECT_EQ(dispatcher.WorkOut(), 1u);
    }
    EXPECT_EQ(dispatcher.WorkOut(), 0u);
    EXPECT_TRUE(dispatcher.AwaitWork().empty());

    // A handle may outlive its dispatcher (a worker still running at exit).
    MainThreadDispatcher::Work late;
    {
        MainThreadDispatcher gone;
        late = gone.Begin("late", 20s);
    }
    late.Restart();
    late.Finish();
    EXPECT_FALSE(late.outstanding());
}

TEST(MainThreadDispatcherTest, WorkPastItsLimitIsReportedOnceAndNoLongerWaitedFor) {
    MainThreadDispatcher dispatcher;
    auto start = Clock::now();
    MainThreadDispatcher::Work hung = dispatcher.Begin("the hung worker", 50ms);
    MainThreadDispatcher::Work quick = dispatcher.Begin("the quick worker", 20s);
    std::thread finisher([&quick] {
        std::this_thread::sleep_for(10ms);
        quick.Finish();
    });
    EXPECT_THAT(dispatcher.AwaitWork(), ::testing::ElementsAre("the hung worker"));
    EXPECT_GE(Clock::now() - start, 50ms);
    finisher.join();
    EXPECT_EQ(dispatcher.WorkOut(), 1u);  // still out, but nobody waits for it
    EXPECT_TRUE(dispatcher.AwaitWork().empty());

    // Restarted, it is waited for again, for its whole limit.
    start = Clock::now();
    hung.Restart();
    EXPECT_THAT(dispatcher.AwaitWork(), ::testing::ElementsAre("the hung worker"));
    EXPECT_GE(Clock::now() - start, 50ms);
    hung.Finish();
    EXPECT_EQ(dispatcher.WorkOut(), 0u);
}

TEST(MainThreadDispatcherTest, WithoutThreadsBackgroundJobsRunInOrderWhenStepped) {
    MainThreadDispatcher dispatcher;
    dispatcher.SetThreaded(false);
    std::vector<int> ran;
    MainThreadDispatcher::Work first = dispatcher.Begin("first", std::chrono::seconds(10));
    dispatcher.Background([&] {
        ran.push_back(1);
        // A job that queues another (a worker taking its next request) runs it in the same step.
        dispatcher.Background([&] { ran.push_back(3); });
        dispatcher.Post([&] { ran.push_back(10); });
        first.Finish();
    });
    dispatcher.Background([&] { ran.push_back(2); });
    dispatcher.Background(nullptr);  // ignored
    EXPECT_TRUE(ran.empty());
    // Nothing can finish while the main thread waits: it returns at once and says so.
    EXPECT_TRUE(dispatcher.AwaitWork().empty());
    EXPECT_TRUE(dispatcher.AwaitingWork());
    EXPECT_EQ(dispatcher.RunBackground(), 3u);
    EXPECT_THAT(ran, ::testing::ElementsAre(1, 2, 3));
    EXPECT_FALSE(dispatcher.AwaitingWork());
    EXPECT_EQ(dispatcher.RunBackground(), 0u);
    // Its outcome still comes through the drain.
    dispatcher.Drain();
    EXPECT_THAT(ran, ::testing::ElementsAre(1, 2, 3, 10));
}

TEST(MainThreadDispatcherTest, WorkPastItsLimitIsNoLongerAwaited) {
    MainThreadDispatcher dispatcher;
    dispatcher.SetThreaded(false);
    MainThreadDispatcher::Work hung = dispatcher.Begin("a hung fetch", std::chrono::milliseconds(20));
    EXPECT_TRUE(dispatcher.AwaitingWork());
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_FALSE(dispatcher.AwaitingWork());
    EXPECT_THAT(dispatcher.AwaitWork(), ::testing::ElementsAre("a hung fetch"));
    EXPECT_EQ(dispatcher.WorkOut(), 1u);
}

}  // namespace
}  // namespace eng
