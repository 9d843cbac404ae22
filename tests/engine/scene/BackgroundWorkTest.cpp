#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/MainThreadDispatcher.h"
#include "engine/scene/World.h"

namespace {

using ::testing::ElementsAre;

// A worker that takes a while to post; the frame the outcome is run in is recorded.
struct SlowWorker {
    explicit SlowWorker(eng::World& world, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        thread =
            std::thread([this, &world, work = world.dispatcher().Begin("the slow worker", limit)]() mutable {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                world.dispatcher().Post([this, &world] { ranOnFrame = world.frameCount(); });
                work.Finish();
            });
    }
    ~SlowWorker() { thread.join(); }
    std::uint64_t ranOnFrame = 0;
    std::thread thread;
};

TEST(LifecycleTest, HeadlessFramesWaitForBackgroundWorkAndWindowFramesDoNot) {
    {
        eng::World world;
        SlowWorker worker(world);
        world.Step(eng::Clock::kFixedStep);
        EXPECT_EQ(worker.ranOnFrame, 1u) << "the first frame after the work began takes its outcome";
        EXPECT_DOUBLE_EQ(world.clock().time(), eng::Clock::kFixedStep);
    }
    {
        eng::World world;
        world.SetRealTime(true);
        SlowWorker worker(world);
        world.Step(eng::Clock::kFixedStep);
        EXPECT_EQ(worker.ranOnFrame, 0u) << "the window's frame went on without it";
        world.dispatcher().AwaitWork();
        world.Step(eng::Clock::kFixedStep);
        EXPECT_EQ(worker.ranOnFrame, 2u);
    }
}

TEST(LifecycleTest, WorkPastItsLimitIsLoggedOnceAndTheFramesGoOn) {
    eng::World world;
    std::vector<std::string> lines;
    world.log().AddListener([&lines](std::string_view line) { lines.emplace_back(line); });
    eng::MainThreadDispatcher::Work hung =
        world.dispatcher().Begin("the hung worker", std::chrono::milliseconds(30));
    world.Step(eng::Clock::kFixedStep);
    world.Step(eng::Clock::kFixedStep);
    EXPECT_EQ(world.frameCount(), 2u);
    EXPECT_THAT(lines, ElementsAre("still waiting for the hung worker after its time limit; the game goes on "
                                   "without it"));
}

}  // namespace
