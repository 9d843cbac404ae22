/*
 * Checks when coroutine routines resume, by letting a component log a word and the current frame
 * number at its steps and comparing the whole log with an exact list. Tests start routines during
 * frame 0, advance the stage by a number of frames and then read the log, so it proves order as
 * well as timing. Others watch the running routine count while routines are stopped by name,
 * deactivated or destroyed with their object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/CoreFixtures.h"

using coretest::Stage;
using ::testing::ElementsAre;

namespace {

// Records the frame at which each step of its routines runs.
class Waiter : public eng::Component {
    ENG_COMPONENT(Waiter)
public:
    std::vector<std::string> steps;
    bool gate = false;

    static void Describe(eng::ClassBuilder<Waiter>& c) { c.RoutineOp("Sleep", &Waiter::Sleep); }

    std::string Frame() const { return std::to_string(world().frameCount()); }

    eng::Routine Sleep(float seconds) {
        steps.push_back("begin " + Frame());
        co_await eng::WaitSeconds(seconds);
        steps.push_back("end " + Frame());
    }
    eng::Routine Frames() {
        steps.push_back("f0 " + Frame());
        co_await eng::NextFrame();
        steps.push_back("f1 " + Frame());
        co_await eng::NextFrame();
        steps.push_back("f2 " + Frame());
    }
    eng::Routine Gate() {
        // The lambda reads the component's own field through this, so a test opens the gate by
        // setting that field between frames.
        co_await eng::WaitUntil([this] { return gate; });
        steps.push_back("gate " + Frame());
    }
    eng::Routine Child() {
        co_await eng::WaitSeconds(0.1);
        steps.push_back("child " + Frame());
    }
    eng::Routine Parent() {
        // Child logs on frame 6, since 0.1 s is six steps, and Parent resumes one frame later, on
        // 7.
        co_await Child();
        steps.push_back("parent " + Frame());
    }
};

struct RoutineFixture : ::testing::Test {
    Stage stage;
    Waiter* waiter = nullptr;
    void SetUp() override {
        auto& o = stage.world.CreateObject("W");
        waiter = o.AddComponent<Waiter>();
    }
};

TEST_F(RoutineFixture, SecondsAreCountedInFixedSteps) {
    // Started during frame 0: 0.2 s is twelve steps of 1/60 s, 0.5 s thirty.
    waiter->StartRoutine("a", waiter->Sleep(0.2f));
    waiter->StartRoutine("b", waiter->Sleep(0.5f));
    stage.Frame(40);
    EXPECT_THAT(waiter->steps, ElementsAre("begin 0", "begin 0", "end 12", "end 30"));
}

TEST_F(RoutineFixture, FramesConditionsAndChildren) {
    waiter->StartRoutine("f", waiter->Frames());
    waiter->StartRoutine("g", waiter->Gate());
    waiter->StartRoutine("p", waiter->Parent());
    stage.Frame(3);
    // Three frames have run by now, so the first check that can see the open gate is on frame 4.
    waiter->gate = true;
    stage.Frame(5);
    EXPECT_THAT(waiter->steps, ElementsAre("f0 0", "f1 1", "f2 2", "gate 4", "child 6", "parent 7"));
}

TEST_F(RoutineFixture, StopByNameStopsEveryRoutineOfThatName) {
    waiter->StartRoutine("Timer", waiter->Sleep(0.1f));
    waiter->StartRoutine("Timer", waiter->Sleep(0.2f));
    waiter->StartRoutine("Other", waiter->Sleep(0.3f));
    EXPECT_EQ(stage.world.routines().Count(waiter, "Timer"), 2u);
    waiter->StopRoutine("Timer");
    stage.Frame(30);
    // Each body runs at once up to its first wait, hence three begins; only the 0.3 s routine is
    // left to end, after eighteen steps.
    EXPECT_THAT(waiter->steps, ElementsAre("begin 0", "begin 0", "begin 0", "end 18"));
}

TEST_F(RoutineFixture, RoutinesEndWithTheirComponentAndWhenDeactivated) {
    waiter->StartRoutine("x", waiter->Sleep(0.1f));
    stage.world.FindPath("W")->SetActive(false);
    // No frame has been stepped since, so deactivation itself dropped the routine.
    EXPECT_EQ(stage.world.routines().Count(), 0u);
    EXPECT_FALSE(waiter->StartRoutine("y", waiter->Sleep(0.1f)));  // inactive objects start none
    stage.world.FindPath("W")->SetActive(true);
    waiter->StartRoutine("z", waiter->Sleep(0.1f));
    stage.world.Destroy(stage.world.FindPath("W"));
    stage.Frame(20);
    EXPECT_EQ(stage.world.routines().Count(), 0u);
}

// A predicate that owns a capture keeps exactly its own reference and lets go when done.
TEST_F(RoutineFixture, OwningPredicateIsReleasedOnce) {
    auto flag = std::make_shared<bool>(false);
    // The state is a by-value parameter, so the coroutine keeps its own copy; a lambda capture
    // would live in the closure object instead.
    auto body = [](std::shared_ptr<bool> state, std::vector<std::string>& steps) -> eng::Routine {
        auto ready = [state] { return *state; };
        co_await eng::WaitUntil(ready);
        steps.push_back("ready");
    };
    waiter->StartRoutine("owning", body(flag, waiter->steps));
    stage.Frame(2);
    *flag = true;
    stage.Frame(2);
    EXPECT_THAT(waiter->steps, ElementsAre("ready"));
    // The parameter, the named predicate and the copies made for waiting are all gone, which
    // leaves the test's own reference.
    EXPECT_EQ(flag.use_count(), 1);
}

TEST_F(RoutineFixture, StartByRegisteredName) {
    stage.world.classes().Register<Waiter>();
    EXPECT_TRUE(waiter->StartRoutine(std::string_view("Sleep"), eng::Arg{0.05f}));
    EXPECT_FALSE(waiter->StartRoutine(std::string_view("Missing"), eng::Arg{}));
    stage.Frame(3);
    EXPECT_THAT(waiter->steps, ElementsAre("begin 0", "end 3"));
}

}  // namespace
