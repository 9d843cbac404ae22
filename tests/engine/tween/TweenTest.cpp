/*
 * Runs single tweens in a real world at 60 steps a second and checks on which frame they end, what
 * they leave in the transform and how often their callback fires. Most tests make a tween, step
 * the world by hand and compare positions with values worked out from the frame count. Callbacks
 * capture local counters and a frame variable by reference, so the stepping loops advance that
 * same variable to let a callback record its frame. Cases in a table share one world, so they use
 * a fresh object each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/object/ClassBuilder.h"
#include "engine/tween/TweenManager.h"

using eng::Ease;
using eng::GameObject;
using eng::LoopType;
using eng::Transform;
using eng::TweenHandle;
using eng::TweenManager;
using eng::Vec3;
using tweentest::TweenFixture;

namespace {

// Holds a float for getter/setter tweens; removing it must stop them.
class Fader : public eng::Component {
    ENG_COMPONENT(Fader)
public:
    float alpha = 1;
    // Nothing is registered by name; the tests reach the field through the typed pointer.
    static void Describe(eng::ClassBuilder<Fader>&) {}
};

struct KindCase {
    std::string name;
    float duration;
    int frames;  // at the fixed 1/60 s step
    // The value is passed by reference because the Float case captures it in its getter and
    // setter, so the variable must outlive the tween. The other kinds ignore it.
    std::function<TweenHandle(TweenManager&, GameObject&, float& value)> make;
    Transform end;  // the whole transform once done (from position (1,2,3), rotation 30, scale 2)
    // Compared only for the Float case; elsewhere the value must still be the 1 it started with.
    float valueEnd = 0.5f;
};

Transform From(Vec3 position, float rotation, Vec3 scale) {
    Transform t;
    t.localPosition = position;
    t.localRotation = rotation;
    t.localScale = scale;
    return t;
}

// No start value is zero, so a tween that disturbs a part of the transform it does not own shows
// up in the final comparison.
const Vec3 kPos{1, 2, 3};
const Vec3 kScale{2, 2, 2};

// Frames are the duration times 60, so 0.3 s gives 18. Each end repeats the start pose except for
// what that tween changes; for Punch it is the start pose itself.
std::vector<KindCase> Kinds() {
    return {
        {"MoveLocal", 0.3f, 18,
         [](TweenManager& t, GameObject& o, float&) {
             return t.MoveLocal(&o, {10, -20, 5}, 0.3f);
         },
         From({10, -20, 5}, 30, kScale)},
        {"MoveLocalX", 0.5f, 30,
         [](TweenManager& t, GameObject& o, float&) { return t.MoveLocalX(&o, -640, 0.5f); },
         From({-640, 2, 3}, 30, kScale)},
        {"MoveLocalY", 1.0f, 60,
         [](TweenManager& t, GameObject& o, float&) { return t.MoveLocalY(&o, 1300, 1.0f); },
         From({1, 1300, 3}, 30, kScale)},
        {"ScaleVec", 2.0f, 120,
         [](TweenManager& t, GameObject& o, float&) {
             return t.ScaleTo(&o, {1, 1, 0}, 2.0f);
         },
         From(kPos, 30, {1, 1, 0})},
        {"ScaleUniform", 1.0f, 60,
         [](TweenManager& t, GameObject& o, float&) { return t.ScaleTo(&o, 1.3f, 1.0f); },
         From(kPos, 30, {1.3f, 1.3f, 1.3f})},
        {"Rotate", 0.1f, 6, [](TweenManager& t, GameObject& o, float&) { return t.RotateTo(&o, -90, 0.1f); },
         From(kPos, -90, kScale)},
        {"Punch", 0.6f, 36,
         [](TweenManager& t, GameObject& o, float&) { return t.PunchRotation(&o, 5, 0.6f); },
         From(kPos, 30, kScale)},
        {"Float", 0.2f, 12,
         [](TweenManager& t, GameObject& o, float& v) {
             return t.To(
                 &o, [&v] { return v; }, [&v](float x) { v = x; }, 0.5f, 0.2f);
         },
         From(kPos, 30, kScale)},
    };
}

// Compares without a tolerance, because a finished tween must land on its end value and not merely
// near it.
void ExpectTransform(const Transform& actual, const Transform& expected) {
    EXPECT_EQ(actual.localPosition, expected.localPosition);
    EXPECT_EQ(actual.localRotation, expected.localRotation);
    EXPECT_EQ(actual.localScale, expected.localScale);
}

TEST_F(TweenFixture, EveryKindEndsExactlyOnItsFrame) {
    for (const KindCase& c : Kinds()) {
        SCOPED_TRACE(c.name);
        GameObject& o = Make(c.name);
        o.transform() = From(kPos, 30, kScale);
        float value = 1;
        int completions = 0;
        int completedAt = -1;
        int frame = 0;
        TweenHandle h = c.make(tweens, o, value);
        // The captured locals belong to this pass of the loop, which is fine only because the
        // tween finishes before the pass does.
        h.OnComplete([&] {
            ++completions;
            completedAt = frame;
        });
        bool movedBeforeEnd = false;
        // Stops one step early and leaves frame equal to c.frames, so the callback records the
        // right number during the single step that follows. With 18 frames, this loop runs 17.
        for (frame = 1; frame < c.frames; ++frame) {
            world.Step(tweentest::kStep);
            const Transform& t = o.transform();
            // Stays true once any part has differed from the end state. For Punch, which ends
            // where it began, this is what shows that it moved at all.
            movedBeforeEnd |=
                !(t.localPosition == c.end.localPosition && t.localRotation == c.end.localRotation &&
                  t.localScale == c.end.localScale && value == (c.name == "Float" ? 0.5f : 1.0f));
        }
        EXPECT_TRUE(h.IsActive()) << "still running on frame " << c.frames - 1;
        EXPECT_TRUE(movedBeforeEnd);
        world.Step(tweentest::kStep);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(completedAt, c.frames);
        ExpectTransform(o.transform(), c.end);
        EXPECT_EQ(value, c.name == "Float" ? c.valueEnd : 1.0f);
        // Another 29 steps give a second completion the chance to show itself.
        for (frame = c.frames + 1; frame < c.frames + 30; ++frame)
            world.Step(tweentest::kStep);
        EXPECT_EQ(completions, 1);
        world.Destroy(&o);
    }
    // Destroy is deferred, so one more step lets the last removal go through before counting.
    Frames(1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, EasingShapesTheWayAndOutQuadIsTheDefault) {
    struct Case {
        const char* name;
        bool set;
        Ease ease;
        float atQuarter;  // x after 15 of 60 frames, from 0 to 100
    };
    const Case cases[] = {
        {"default", false, Ease::Linear, 43.75f},        {"Linear", true, Ease::Linear, 25.0f},
        {"InSine", true, Ease::InSine, 7.61205f},        {"OutSine", true, Ease::OutSine, 38.26834f},
        {"InOutSine", true, Ease::InOutSine, 14.64466f}, {"InQuad", true, Ease::InQuad, 6.25f},
        {"InOutQuad", true, Ease::InOutQuad, 12.5f},
    };
    // In the default row the ease is ignored because set is false; its 43.75 is out-quad at a
    // quarter, 100 * (1 - 0.75 * 0.75).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = Make(c.name);
        TweenHandle h = tweens.MoveLocalX(&o, 100, 1.0f);
        if (c.set) h.SetEase(c.ease);
        Frames(15);
        EXPECT_NEAR(o.transform().localPosition.x, c.atQuarter, 1e-3f);
        h.Kill();
    }
}

TEST_F(TweenFixture, StartValueIsReadWhenTheDelayEnds) {
    GameObject& o = Make();
    int completedAt = -1, frame = 0;
    TweenHandle h = tweens.MoveLocalX(&o, 100, 0.5f).SetDelay(0.25f).OnComplete([&] { completedAt = frame; });
    // The delay of 0.25 s is 15 frames, so after these 14 the tween is still waiting and must not
    // have read or written x.
    for (frame = 1; frame <= 14; ++frame) {
        world.Step(tweentest::kStep);
        if (frame == 5) o.transform().localPosition.x = 40;  // moved by something else while waiting
    }
    EXPECT_EQ(o.transform().localPosition.x, 40);
    EXPECT_TRUE(h.IsActive());
    // Waiting out a delay counts as playing; only a pause makes this false.
    EXPECT_TRUE(h.IsPlaying());
    // Carries on from frame 15, so after frame 30 the move itself has run for 15 of its 30 frames.
    for (; frame <= 30; ++frame)
        world.Step(tweentest::kStep);
    // 0.25 s into the half-second move from 40: out-quad 0.75 of the way.
    EXPECT_NEAR(o.transform().localPosition.x, 85, 1e-3f);
    for (; frame <= 60; ++frame)
        world.Step(tweentest::kStep);
    // 15 frames of delay plus 30 of movement.
    EXPECT_EQ(completedAt, 45);
    EXPECT_EQ(o.transform().localPosition.x, 100);
}

TEST_F(TweenFixture, LoopsRestartOrYoyoAndCompleteAfterTheLastPass) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        // A third of the second pass is done: restart gives 100 / 3, yoyo runs back from 100 and
        // gives 200 / 3. With zero loops the tween ended on frame 15 and x stays at 100.
        float atFrame20;  // 5 frames into the second 15-frame pass, linear from 0 to 100
        int doneAt;
        float end;
    };
    const Case cases[] = {
        {"restart x3", 3, LoopType::Restart, 100.0f / 3, 45, 100},
        {"yoyo x2", 2, LoopType::Yoyo, 200.0f / 3, 30, 0},
        {"yoyo x3", 3, LoopType::Yoyo, 200.0f / 3, 45, 100},
        {"zero means once", 0, LoopType::Restart, 100, 15, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = Make(c.name);
        int completions = 0, completedAt = -1, frame = 0;
        tweens.MoveLocalX(&o, 100, 0.25f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
            completedAt = frame;
        });
        for (frame = 1; frame <= 20; ++frame)
            world.Step(tweentest::kStep);
        EXPECT_NEAR(o.transform().localPosition.x, c.atFrame20, 1e-3f);
        for (; frame <= 100; ++frame)
            world.Step(tweentest::kStep);
        EXPECT_EQ(completions, 1);
        // The callback waits for all passes, so three passes of 15 frames report on frame 45, not
        // on 15 or 30.
        EXPECT_EQ(completedAt, c.doneAt);
        // An even number of yoyo passes ends at the start, an odd number at the target.
        EXPECT_EQ(o.transform().localPosition.x, c.end);
    }
}

TEST_F(TweenFixture, EndlessLoopsNeverComplete) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    int completions = 0;
    TweenHandle restart =
        tweens.MoveLocalX(&a, 100, 0.5f).SetLoops(eng::kLoopForever).OnComplete([&] { ++completions; });
    TweenHandle yoyo = tweens.MoveLocalX(&b, 100, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // Starts the wrong way round so that the first sample replaces both. The pair then catches an
    // overshoot at either end as well as a turn that comes too early.
    float lowest = 100, highest = 0;
    for (int i = 0; i < 6000; ++i) {
        world.Step(tweentest::kStep);
        lowest = std::min(lowest, b.transform().localPosition.x);
        highest = std::max(highest, b.transform().localPosition.x);
    }
    EXPECT_TRUE(restart.IsActive());
    EXPECT_TRUE(yoyo.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(lowest, 0, 1e-3f);
    EXPECT_NEAR(highest, 100, 1e-3f);
    // 6000 frames = 100 s = 200 passes: the yoyo is back at its start.
    EXPECT_NEAR(b.transform().localPosition.x, 0, 1e-2f);
}

TEST_F(TweenFixture, ZeroDurationCompletesOnItsFirstUpdate) {
    GameObject& o = Make();
    int completions = 0;
    TweenHandle h = tweens.MoveLocalX(&o, 50, 0).OnComplete([&] { ++completions; });
    // Creating the tween applies nothing yet; even with no duration, the value is written and the
    // callback runs in the next step.
    EXPECT_TRUE(h.IsActive());
    Frames(1);
    EXPECT_EQ(o.transform().localPosition.x, 50);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());

    // The same for an empty sequence.
    int sequenceDone = 0;
    tweens.Sequence().OnComplete([&] { ++sequenceDone; });
    // The second frame would expose a sequence that completed again.
    Frames(2);
    EXPECT_EQ(sequenceDone, 1);
}

TEST_F(TweenFixture, RemovedTargetEndsTheTweenWithoutItsCallback) {
    struct Case {
        const char* name;
        int framesBefore;
        bool removeParent;
    };
    // Removal is deferred to the end of the frame; a tween whose target is on its way out stops
    // at once, even on the frame it would have ended.
    const Case cases[] = {
        {"mid-way", 10, false}, {"on the last frame", 17, false}, {"parent removed", 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = Make("Parent");
        GameObject& child = world.CreateObject("Child", &parent);
        int completions = 0;
        TweenHandle h = tweens.MoveLocalY(&child, 100, 0.3f).OnComplete([&] { ++completions; });
        // Endless, so it can only become inactive through the removal of its target.
        TweenHandle scale = tweens.ScaleTo(&child, 3, 0.3f).SetLoops(-1);
        // The move takes 18 frames, so stopping after 17 puts the removal just before the step
        // that would have completed it.
        Frames(c.framesBefore);
        world.Destroy(c.removeParent ? &parent : &child);
        Frames(30);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(h.IsActive());
        EXPECT_FALSE(scale.IsActive());
        h.Kill(true);  // a dead handle does nothing
        EXPECT_EQ(completions, 0);
        // When the parent was the one removed, it is already gone and the reference must not be
        // used again.
        if (!c.removeParent) world.Destroy(&parent);
        Frames(1);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, FloatTweenDiesWithItsComponent) {
    GameObject& o = Make();
    Fader* fader = o.AddComponent<Fader>();
    int completions = 0;
    // Both lambdas hold a raw pointer to the component. Passing the component as the target ties
    // the tween's life to it, so the lambdas are not called after it is destroyed.
    TweenHandle h = tweens.To(
        fader, [fader] { return fader->alpha; }, [fader](float a) { fader->alpha = a; }, 0, 1.0f);
    h.OnComplete([&] { ++completions; });
    Frames(30);
    EXPECT_NEAR(fader->alpha, 0.25f, 1e-4f);  // out-quad halfway: 0.75 of the way from 1 to 0
    world.Destroy(fader);
    Frames(60);  // the setter would write into freed memory if it still ran
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completions, 0);
    // Only the component was removed; the object itself lives on and can still be asked.
    EXPECT_EQ(o.GetComponent<Fader>(), nullptr);
}

TEST_F(TweenFixture, KillStopsInPlaceOrCompletes) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    int aDone = 0, bDone = 0;
    TweenHandle ha = tweens.MoveLocalX(&a, 100, 1.0f).OnComplete([&] { ++aDone; });
    TweenHandle hb =
        tweens.MoveLocalX(&b, 100, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++bDone; });
    Frames(30);
    const float stoppedAt = a.transform().localPosition.x;
    ha.Kill();
    EXPECT_FALSE(ha.IsActive());
    // This brings b to frame 90 of 60-frame passes, halfway through the second, which runs
    // backwards.
    Frames(60);  // b is on its way back
    EXPECT_LT(b.transform().localPosition.x, 100);
    hb.Kill(true);  // endless: ends where a forward pass ends
    EXPECT_FALSE(hb.IsActive());
    EXPECT_EQ(b.transform().localPosition.x, 100);
    EXPECT_EQ(bDone, 1);
    Frames(30);
    EXPECT_EQ(a.transform().localPosition.x, stoppedAt);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    // Both handles are dead by now, so asking for completion must not move anything or run a
    // callback again.
    ha.Kill(true);
    hb.Kill(true);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);

    // Completing before the tween ever played still reads the start first.
    GameObject& c = Make("c");
    c.transform().localScale = {4, 4, 4};
    int cDone = 0;
    TweenHandle hc = tweens.ScaleTo(&c, 1, 1.0f).SetDelay(5).OnComplete([&] { ++cDone; });
    // No frame has been stepped and the delay is 5 s, so completion has to skip the wait and write
    // the end value at once.
    hc.Kill(true);
    EXPECT_EQ(c.transform().localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(cDone, 1);
}

TEST_F(TweenFixture, KillAllForATargetSparesOthers) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    TweenHandle a1 = tweens.MoveLocalX(&a, 100, 1.0f);
    TweenHandle a2 = tweens.RotateTo(&a, 90, 1.0f);
    TweenHandle bt = tweens.MoveLocalX(&b, 100, 1.0f);
    // The first step moves b and only the second moves a. One child aimed at a is enough to end
    // the whole sequence, even while the step for b is playing.
    eng::SequenceHandle mixed =
        tweens.Sequence().Append(tweens.MoveLocalY(&b, 5, 0.5f)).Append(tweens.MoveLocalY(&a, 5, 0.5f));
    Frames(10);
    // Two tweens and the sequence, which counts as one however many children it holds.
    EXPECT_EQ(tweens.KillAll(&a), 3);
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    EXPECT_FALSE(mixed.IsActive());
    EXPECT_TRUE(bt.IsActive());
    EXPECT_EQ(tweens.KillAll(&a), 0);
    EXPECT_EQ(tweens.KillAll(nullptr), 0);
    EXPECT_EQ(tweens.ActiveCount(), 1u);

    int completions = 0;
    // A callback can still be attached to a tween that has already been running.
    bt.OnComplete([&] { ++completions; });
    // With completion asked for, b jumps to its target and the callback runs inside this call,
    // without another step.
    EXPECT_EQ(tweens.KillAll(&b, true), 1);
    EXPECT_EQ(b.transform().localPosition.x, 100);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, PunchSwingsAboutTheStartAndReturnsToItExactly) {
    struct Case {
        const char* name;
        float elasticity;
        // With elasticity 1 the swing may go the full punch of 5 below the start; with 0 it must
        // stay on the upper side.
        float lowest;  // how far below the start it may swing
    };
    const Case cases[] = {{"elastic", 1, -5}, {"stiff", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = Make(c.name);
        o.transform().localRotation = 30;
        TweenHandle h = tweens.PunchRotation(&o, 5, 1.0f, 10, c.elasticity);
        float low = 30, high = 30;
        int swingsUp = 0;
        bool above = false;
        // Leaves out the 60th frame, which is stepped separately below to check the exact return
        // to 30.
        for (int i = 0; i < 59; ++i) {
            world.Step(tweentest::kStep);
            const float r = o.transform().localRotation;
            low = std::min(low, r);
            high = std::max(high, r);
            // Counts a swing only on the frame where the angle rises past the start, not on each
            // frame spent above it. The small margin keeps rounding noise from counting as a
            // crossing.
            if (r > 30 + 1e-4f && !above) ++swingsUp;
            above = r > 30 + 1e-4f;
        }
        EXPECT_GT(high, 33.0f);
        EXPECT_LE(high, 35.0f);
        EXPECT_GE(low, 30 + c.lowest - 1e-4f);
        if (c.elasticity > 0) {
            EXPECT_LT(low, 27.0f);
        }
        EXPECT_EQ(swingsUp, 10);  // vibrato 10 a second
        Frames(1);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(o.transform().localRotation, 30);
    }
}

TEST_F(TweenFixture, HandlesOfNothingDoNothing) {
    TweenHandle none;
    // The chained calls must accept an empty handle and pass it on; the callback fails the test if
    // it is ever run, including by the completing Kill below.
    none.SetEase(Ease::InSine).SetDelay(1).SetLoops(3).OnComplete([] { FAIL(); });
    none.Kill(true);
    none.Pause();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    // A null target gives a dead handle instead of a tween.
    EXPECT_FALSE(tweens.MoveLocal(nullptr, {1, 1, 1}, 1).IsActive());
    GameObject& doomed = Make();
    world.Destroy(&doomed);
    EXPECT_FALSE(tweens.ScaleTo(&doomed, 2, 1).IsActive());  // already on its way out
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    Frames(2);
}

TEST_F(TweenFixture, PausedTweenHoldsItsPlace) {
    GameObject& o = Make();
    TweenHandle h = tweens.MoveLocalX(&o, 100, 0.5f).SetEase(Ease::Linear);
    Frames(6);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    const float x = o.transform().localPosition.x;
    Frames(60);
    EXPECT_EQ(o.transform().localPosition.x, x);
    h.Play();
    // Six of the 30 frames were played before the pause and the 60 paused ones do not count, which
    // leaves 24.
    EXPECT_EQ(FramesUntilDone(h), 24);
}

TEST_F(TweenFixture, TweenMadeByACallbackStartsNextFrame) {
    // Scale in over 2 s, then a second tween from the callback (as the word bubbles do).
    GameObject& o = Make();
    o.transform().localScale = {0.2f, 0.2f, 0};
    int frame = 0, secondDoneAt = -1;
    tweens.ScaleTo(&o, {1, 1, 0}, 2.0f).OnComplete([&] {
        // Runs during frame 120, the end of the 2 s tween. The new tween takes its first step on
        // frame 121 and needs six, so it ends on 126; starting within the same frame would give
        // 125.
        tweens.ScaleTo(&o, {1.3f, 1.3f, 0}, 0.1f).OnComplete([&] { secondDoneAt = frame; });
    });
    for (frame = 1; frame <= 130; ++frame) {
        world.Step(tweentest::kStep);
        // The scale must be exactly the first target here, which shows that the second tween has
        // not moved it yet.
        if (frame == 120) {
            EXPECT_EQ(o.transform().localScale, (Vec3{1, 1, 0}));
        }
    }
    EXPECT_EQ(secondDoneAt, 126);
    EXPECT_EQ(o.transform().localScale, (Vec3{1.3f, 1.3f, 0}));
}

}  // namespace
