#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>

#include "engine/net/MainThreadDispatcher.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/CoreFixtures.h"

using coretest::Stage;

namespace {

// A class with an Update that does not say when it rests: it keeps the window awake.
class Ticker : public eng::Component {
    ENG_COMPONENT(Ticker)
public:
    static void Describe(eng::ClassBuilder<Ticker>&) {}
    void Update(float) override {}
};

// One that says so, and routines with each kind of wait.
class Quiet : public eng::Component {
    ENG_COMPONENT(Quiet)
public:
    bool busy = false;
    static void Describe(eng::ClassBuilder<Quiet>&) {}
    void Update(float) override {}
    bool IsIdle() const override { return !busy; }

    eng::Routine Sleep(double seconds) { co_await eng::WaitSeconds(seconds); }
    eng::Routine Frames() {
        for (;;)
            co_await eng::NextFrame();
    }
    eng::Routine Until() {
        co_await eng::WaitUntil([this] { return busy; });
    }
    eng::Routine Nested() { co_await Sleep(3); }
};

// A slow animation that says when its next step is due.
class Stepper : public eng::Component {
    ENG_COMPONENT(Stepper)
public:
    double due = 0.25;
    static void Describe(eng::ClassBuilder<Stepper>&) {}
    void Update(float) override {}
    double NextChangeIn() const override { return due; }
};

struct Idle : ::testing::Test {
    Stage stage;
    eng::GameObject* object = &stage.world.CreateObject("Room");
    Quiet* quiet = object->AddComponent<Quiet>();
    double now() const { return stage.world.clock().time(); }
};

TEST_F(Idle, AStillWorldSleepsUntilItsNearestTimedWait) {
    EXPECT_EQ(stage.world.AwakeReason(), "a component to start");
    stage.Frame(2);
    EXPECT_EQ(stage.world.AwakeReason(), "");
    EXPECT_TRUE(std::isinf(stage.world.NextChangeAt()));

    quiet->StartRoutine("long", quiet->Sleep(5));
    quiet->StartRoutine("short", quiet->Nested());  // a child's timed wait counts, its parent waits on it
    EXPECT_EQ(stage.world.AwakeReason(), "");
    EXPECT_NEAR(stage.world.NextChangeAt(), now() + 3, 1e-9);
    quiet->StopRoutine("short");
    stage.Frame();  // the stopped ones are swept
    EXPECT_NEAR(stage.world.NextChangeAt(), now() + 5 - eng::Clock::kFixedStep, 1e-6);
}

TEST_F(Idle, WhatRunsEveryFrameKeepsItAwake) {
    stage.Frame(2);
    const struct {
        const char* label;
        std::function<void()> start;
        std::function<void()> stop;
        const char* reason;
    } cases[] = {
        {"a class that is busy", [&] { quiet->busy = true; }, [&] { quiet->busy = false; }, "Quiet"},
        {"a routine each frame", [&] { quiet->StartRoutine("f", quiet->Frames()); },
         [&] { quiet->StopRoutine("f"); }, "a routine waiting for a frame"},
        {"a routine waiting for a condition", [&] { quiet->StartRoutine("u", quiet->Until()); },
         [&] { quiet->StopRoutine("u"); }, "a routine waiting for a frame"},
        {"a tween", [&] { stage.world.tweens().MoveLocalX(object, 100, 0.5f); }, nullptr, "a tween"},
        {"work posted from another thread", [&] { stage.world.dispatcher().Post([] {}); }, nullptr,
         "background work"},
        // Last: it stays.
        {"a class that does not say it rests", [&] { object->AddComponent<Ticker>(); }, nullptr, "Ticker"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.start();
        if (std::string(c.reason) == "Ticker") stage.Frame();  // started first
        EXPECT_EQ(stage.world.AwakeReason(), c.reason);
        EXPECT_EQ(stage.world.NextChangeAt(), now());
        if (c.stop) c.stop();
        stage.Frame(60);  // the tween ends, the post is drained
        // An inactive object's components do not count.
        object->SetActive(false);
        EXPECT_EQ(stage.world.AwakeReason(), "") << stage.world.AwakeReason();
        object->SetActive(true);
        stage.Frame();
        if (std::string(c.reason) == "Ticker")
            EXPECT_EQ(stage.world.AwakeReason(), "Ticker");
        else
            EXPECT_EQ(stage.world.AwakeReason(), "") << stage.world.AwakeReason();
    }
}

// Tweens that change nothing seen for a while let the window sleep until they do; stepped frames
// show them exactly as before.
TEST_F(Idle, ATweenWakesTheWindowOnlyWhenItChangesWhatIsSeen) {
    stage.Frame(2);
    eng::TweenManager& tweens = stage.world.tweens();
    eng::GameObject& hidden = stage.world.CreateObject("Hidden");
    hidden.SetActive(false);
    const double never = std::numeric_limits<double>::infinity();
    const struct {
        const char* label;
        std::function<eng::TweenHandle()> make;
        double wait;  // from the frame after it was made; infinity: never
    } cases[] = {
        {"waiting out its delay", [&] { return tweens.MoveLocalX(object, 50, 1).SetDelay(2); },
         2 - eng::Clock::kFixedStep},
        {"paused",
         [&] {
             auto t = tweens.MoveLocalX(object, 50, 1);
             t.Pause();
             return t;
         },
         never},
        {"moving a hidden object, to its end", [&] { return tweens.MoveLocalX(&hidden, 50, 1); },
         1 - eng::Clock::kFixedStep},
        {"looping on a hidden object",
         [&] { return tweens.MoveLocalX(&hidden, 50, 1).SetLoops(eng::kLoopForever); }, never},
        {"at a redraw rate of 4",
         [&] { return tweens.MoveLocalX(object, 50, 2).SetLoops(eng::kLoopForever).SetRedrawRate(4); },
         0.25 - eng::Clock::kFixedStep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        eng::TweenHandle tween = c.make();
        stage.Frame();
        EXPECT_EQ(stage.world.AwakeReason(), "");
        if (std::isinf(c.wait))
            EXPECT_TRUE(std::isinf(stage.world.NextChangeAt()));
        else
            EXPECT_NEAR(stage.world.NextChangeAt(), now() + c.wait, 1e-5);
        tween.Kill();
        stage.Frame();
    }

    // Woken when the delay is over, it moves every frame from then on.
    tweens.MoveLocalX(object, 50, 1).SetDelay(0.5f);
    stage.Frame();
    stage.world.Step(static_cast<float>(stage.world.NextChangeAt() - now()) + 1e-4f);
    EXPECT_EQ(stage.world.AwakeReason(), "a tween");
    stage.Frame(60);
    // Awake from the first frame its object is seen.
    tweens.MoveLocalX(&hidden, 90, 0.5f);
    stage.Frame(6);
    EXPECT_EQ(stage.world.AwakeReason(), "");
    hidden.SetActive(true);
    EXPECT_EQ(stage.world.AwakeReason(), "a tween");
    stage.Frame(60);

    // A redraw rate changes only the wake-ups: every stepped frame is the same as without it.
    eng::GameObject& plain = stage.world.CreateObject("Plain");
    eng::GameObject& coarse = stage.world.CreateObject("Coarse");
    tweens.MoveLocalY(&plain, 100, 0.7f).SetLoops(eng::kLoopForever, eng::LoopType::Yoyo);
    tweens.MoveLocalY(&coarse, 100, 0.7f).SetLoops(eng::kLoopForever, eng::LoopType::Yoyo).SetRedrawRate(7);
    for (int frame = 0; frame < 100; ++frame) {
        stage.Frame();
        ASSERT_EQ(plain.transform().localPosition.y, coarse.transform().localPosition.y) << frame;
    }
}

// A component's own next step counts like a timed wait.
TEST_F(Idle, AComponentThatSaysWhenItStepsNextIsWaitedFor) {
    auto* stepper = object->AddComponent<Stepper>();
    stage.Frame(2);
    EXPECT_EQ(stage.world.AwakeReason(), "");
    EXPECT_NEAR(stage.world.NextChangeAt(), now() + 0.25, 1e-9);
    quiet->StartRoutine("short", quiet->Sleep(0.1));
    EXPECT_NEAR(stage.world.NextChangeAt(), now() + 0.1, 1e-9);
    stepper->due = 0;
    EXPECT_EQ(stage.world.AwakeReason(), "Stepper");
    object->SetActive(false);  // not updated, so not waited for
    EXPECT_TRUE(std::isinf(stage.world.NextChangeAt()));
}

// Work still out lets the window sleep; its posted result ends the sleep from the posting thread.
TEST_F(Idle, APostedResultWakesTheWaitInsteadOfBeingPolledFor) {
    stage.Frame(2);
    eng::MainThreadDispatcher& dispatcher = stage.world.dispatcher();
    std::atomic<int> wakes = 0;
    dispatcher.SetWake([&] { ++wakes; });
    auto work = dispatcher.Begin("a reply", std::chrono::seconds(5));
    EXPECT_EQ(stage.world.AwakeReason(), "");
    bool taken = false;
    std::thread worker([&, work = std::move(work)]() mutable {
        dispatcher.Post([&] { taken = true; });
        work.Finish();
    });
    worker.join();
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(stage.world.AwakeReason(), "background work");
    stage.Frame();
    EXPECT_TRUE(taken);
    EXPECT_EQ(stage.world.AwakeReason(), "");
    dispatcher.SetWake(nullptr);
    dispatcher.Post([] {});
    EXPECT_EQ(wakes, 1);
}

}  // namespace
