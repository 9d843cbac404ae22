#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/object/ClassBuilder.h"
#include "engine/tween/WaitTween.h"

using eng::GameObject;
using eng::TweenHandle;
using ::testing::ElementsAre;
using tweentest::TweenFixture;

namespace {

// Runs routines that wait on tweens and notes the frame and the mover's x when they go on.
class Mover : public eng::Component {
    ENG_COMPONENT(Mover)
public:
    std::vector<std::string> notes;
    static void Describe(eng::ClassBuilder<Mover>&) {}

    void Note(const std::string& what) {
        notes.push_back(what + " " + std::to_string(world().frameCount()) +
                        " x=" + std::to_string(static_cast<int>(transform().localPosition.x)));
    }

    eng::Routine SlideThenWait(TweenHandle* made) {
        TweenHandle tween = world().tweens().MoveLocalX(&gameObject(), 100, 0.3f);
        if (made) *made = tween;
        co_await eng::WaitTween(tween);
        Note("tween over");
    }
    eng::Routine WaitSameTime() {
        co_await eng::WaitSeconds(0.3);
        Note("seconds over");
    }
};

// Waits on a tween of some other object.
class Waiter : public eng::Component {
    ENG_COMPONENT(Waiter)
public:
    int resumedAt = -1;
    static void Describe(eng::ClassBuilder<Waiter>&) {}
    eng::Routine Wait(TweenHandle t) {
        co_await eng::WaitTween(t);
        resumedAt = static_cast<int>(world().frameCount());
    }
};

struct WaitFixture : TweenFixture {
    Mover* mover = nullptr;
    void SetUp() override { mover = Make("Mover").AddComponent<Mover>(); }
};

TEST_F(WaitFixture, RoutineResumesTheFrameAfterTheTweenEnds) {
    // Routines run before tweens: the plain 0.3 s wait goes on in frame 18 before the tween's last
    // step; the tween wait goes on in frame 19 and sees the end value.
    mover->StartRoutine("slide", mover->SlideThenWait(nullptr));
    mover->StartRoutine("wait", mover->WaitSameTime());
    Frames(25);
    EXPECT_THAT(mover->notes, ElementsAre("seconds over 18 x=99", "tween over 19 x=100"));
}

TEST_F(WaitFixture, RoutineGoesOnWhenTheTweenIsKilledOrItsTargetRemoved) {
    TweenHandle tween;
    mover->StartRoutine("slide", mover->SlideThenWait(&tween));
    Frames(5);
    tween.Kill();
    Frames(1);
    ASSERT_EQ(mover->notes.size(), 1u);
    EXPECT_EQ(mover->notes[0].rfind("tween over 6", 0), 0u) << mover->notes[0];

    // A routine of another object waiting on a tween whose target goes away.
    GameObject& other = Make("Other");
    TweenHandle doomed = tweens.MoveLocalY(&other, 10, 5.0f);
    Waiter* waiter = Make("Waiter").AddComponent<Waiter>();
    waiter->StartRoutine("w", waiter->Wait(doomed));
    Frames(3);
    world.Destroy(&other);  // on its way out from now: frame 10 goes on
    Frames(3);
    EXPECT_EQ(waiter->resumedAt, 10);
}

}  // namespace
