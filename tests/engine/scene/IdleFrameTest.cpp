#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

}  // namespace
