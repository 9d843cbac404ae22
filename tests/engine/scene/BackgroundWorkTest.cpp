/*
 * Checks how a world's frames treat work that another thread still has out. The worker registers
 * its work with the dispatcher, waits to be released, posts an outcome and then finishes. A
 * headless frame blocks until the work ends or its limit passes, while a real-time frame goes on
 * at once and leaves the outcome to a later one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/MainThreadDispatcher.h"
#include "engine/scene/World.h"

namespace {

using ::testing::ElementsAre;
using namespace std::chrono_literals;

// A worker that posts a while after it is let go; the frame its outcome is run in is recorded.
struct SlowWorker {
    explicit SlowWorker(eng::World& world) {
        // Begin runs in the capture list, so on the constructing thread: the work is registered
        // before the constructor returns, and a Step right after it cannot miss it.
        thread = std::thread([this, &world, letGo = go.get_future(),
                              work = world.dispatcher().Begin("the slow worker", 20s)]() mutable {
            letGo.wait();
            std::this_thread::sleep_for(100ms);
            world.dispatcher().Post([this, &world] { ranOnFrame = world.frameCount(); });
            // Finishing only after the post means that whoever waits for the work finds the
            // outcome already queued.
            work.Finish();
        });
    }
    ~SlowWorker() {
        LetGo();
        thread.join();
    }
    void LetGo() {
        // A promise can be set only once, and the destructor calls this again after a test has.
        if (!goes) go.set_value();
        goes = true;
    }
    std::promise<void> go;
    bool goes = false;
    std::uint64_t ranOnFrame = 0;
    std::thread thread;
};

TEST(BackgroundWorkTest, HeadlessFramesWaitForItAndWindowFramesDoNot) {
    {
        eng::World world;
        SlowWorker worker(world);
        worker.LetGo();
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
        worker.LetGo();
        // The real-time Step does not wait, so the test does; the outcome then runs in the second
        // frame.
        world.dispatcher().AwaitWork();
        world.Step(eng::Clock::kFixedStep);
        EXPECT_EQ(worker.ranOnFrame, 2u);
    }
}

TEST(BackgroundWorkTest, WorkPastItsLimitIsLoggedOnceAndTheFramesGoOn) {
    eng::World world;
    std::vector<std::string> lines;
    world.log().AddListener([&lines](std::string_view line) { lines.emplace_back(line); });
    // This work is never finished, so the first Step can only wait out the 30 ms; the second must
    // not log again.
    eng::MainThreadDispatcher::Work hung = world.dispatcher().Begin("the hung worker", 30ms);
    world.Step(eng::Clock::kFixedStep);
    world.Step(eng::Clock::kFixedStep);
    EXPECT_EQ(world.frameCount(), 2u);
    EXPECT_THAT(lines, ElementsAre("still waiting for the hung worker after its time limit; the game goes on "
                                   "without it"));
}

}  // namespace
