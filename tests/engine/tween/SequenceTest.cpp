#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

using eng::Ease;
using eng::GameObject;
using eng::LoopType;
using eng::SequenceHandle;
using eng::TweenHandle;
using eng::Vec3;
using ::testing::ElementsAre;
using tweentest::TweenFixture;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

struct SequenceFixture : TweenFixture {
    int frame = 0;
    std::vector<std::string> events;

    // Records "<what> <frame>" when called.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what + " " + std::to_string(frame)); };
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            world.Step(tweentest::kStep);
        }
    }
};

TEST_F(SequenceFixture, AppendJoinIntervalAndInsertLayOutTheTimeline) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    // x:      [0, 0.5]     (30 frames)
    // y:      [0, 0.25]    joined to x
    // pause:  [0.5, 0.75]
    // turn:   [0.75, 1.0]
    // scale:  [0.1, 0.2]   inserted
    SequenceHandle s = tweens.Sequence()
                           .Append(tweens.MoveLocalX(&a, 100, 0.5f).OnComplete(Note("x")))
                           .Join(tweens.MoveLocalY(&b, 50, 0.25f).OnComplete(Note("y")))
                           .AppendInterval(0.25f)
                           .Append(tweens.RotateTo(&a, 90, 0.25f).OnComplete(Note("turn")))
                           .Insert(0.1f, tweens.ScaleTo(&b, 2, 0.1f).OnComplete(Note("scale")))
                           .OnComplete(Note("sequence"));
    Run(5);
    EXPECT_EQ(b.transform().localScale.x, 1);  // not reached yet
    Run(39);
    EXPECT_EQ(a.transform().localRotation, 0);  // still in the pause
    Run(6);
    EXPECT_GT(a.transform().localRotation, 0);
    Run(10);
    EXPECT_THAT(events, ElementsAre("scale 12", "y 15", "x 30", "turn 60", "sequence 60"));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(a.transform().localPosition.x, 100);
    EXPECT_EQ(a.transform().localRotation, 90);
    EXPECT_EQ(b.transform().localPosition.y, 50);
    EXPECT_EQ(b.transform().localScale, (Vec3{2, 2, 2}));
}

TEST_F(SequenceFixture, TextArrowLoopRestartsForever) {
    // The text window's arrow: to (240, -27) in 0.6 s, back to (240, -12) in 0.6 s, again and again.
    GameObject& arrow = Make("Arrow");
    arrow.transform().localPosition = {240, -12, 0};
    SequenceHandle s = tweens.Sequence()
                           .Append(tweens.MoveLocal(&arrow, {240, -27, 0}, 0.6f))
                           .Append(tweens.MoveLocal(&arrow, {240, -12, 0}, 0.6f))
                           .SetLoops(eng::kLoopForever)
                           .OnComplete(Note("never"));
    auto y = [&] { return arrow.transform().localPosition.y; };
    for (int pass = 0; pass < 10; ++pass) {
        SCOPED_TRACE(pass);
        Run(18);  // halfway down: out-quad 0.75 of 15
        EXPECT_NEAR(y(), -23.25f, 1e-3f);
        Run(18);
        EXPECT_NEAR(y(), -27, 1e-3f);
        Run(18);  // halfway back up
        EXPECT_NEAR(y(), -15.75f, 1e-3f);
        Run(18);
        EXPECT_NEAR(y(), -12, 1e-3f);
        EXPECT_EQ(arrow.transform().localPosition.x, 240);
    }
    EXPECT_TRUE(s.IsActive());
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceFixture, LoopsRestartFromTheFirstStartAndTheDelayIsWaitedOnce) {
    // The pinch hand: from p to p + (65, 45) in 1 s after 0.3 s, every pass starting again at p.
    GameObject& hand = Make("Hand");
    hand.transform().localPosition = {10, 20, 0};
    tweens.Sequence().Append(tweens.MoveLocal(&hand, {75, 65, 0}, 1.0f)).SetDelay(0.3f).SetLoops(-1);
    Run(17);
    EXPECT_EQ(hand.transform().localPosition, (Vec3{10, 20, 0}));
    Run(1);
    ExpectNear(hand.transform().localPosition, {10, 20, 0});
    Run(30);  // halfway through the first pass
    EXPECT_NEAR(hand.transform().localPosition.x, 10 + 65 * 0.75f, 1e-3f);
    Run(60);  // halfway through the second, which followed the first without a delay
    EXPECT_NEAR(hand.transform().localPosition.x, 10 + 65 * 0.75f, 1e-3f);
    EXPECT_NEAR(hand.transform().localPosition.y, 20 + 45 * 0.75f, 1e-3f);
}

TEST_F(SequenceFixture, FiniteLoopsCompleteOnceAndChildrenReportEveryPass) {
    GameObject& o = Make();
    SequenceHandle s = tweens.Sequence()
                           .Append(tweens.MoveLocalX(&o, 100, 0.25f).OnComplete(Note("out")))
                           .Append(tweens.MoveLocalX(&o, 0, 0.25f).OnComplete(Note("back")))
                           .SetLoops(2)
                           .OnComplete(Note("done"));
    Run(59);
    EXPECT_TRUE(s.IsActive());
    Run(60);
    EXPECT_FALSE(s.IsActive());
    EXPECT_THAT(events, ElementsAre("out 15", "back 30", "out 45", "back 60", "done 60"));
    EXPECT_EQ(o.transform().localPosition.x, 0);
}

TEST_F(SequenceFixture, RestartShowsTheEarliestStartAgainBeforeTheNextPass) {
    // A pause first, then two moves of x: in the second pass the pause must show x where the
    // first move began (0), not where the second one did (100).
    GameObject& o = Make();
    tweens.Sequence()
        .AppendInterval(0.1f)
        .Append(tweens.MoveLocalX(&o, 100, 0.25f))
        .Append(tweens.MoveLocalX(&o, 50, 0.25f))
        .SetLoops(2);
    Run(35);
    EXPECT_NEAR(o.transform().localPosition.x, 50, 0.5f);
    Run(1);  // the second pass begins with the pause
    EXPECT_EQ(o.transform().localPosition.x, 0);
    Run(3);
    EXPECT_EQ(o.transform().localPosition.x, 0);
    Run(33);
    EXPECT_EQ(o.transform().localPosition.x, 50);
}

TEST_F(SequenceFixture, EaseOfASequenceShapesItsWholeTimeline) {
    struct Case {
        const char* name;
        bool set;
        float halfway;  // x after 30 of 60 frames: two linear moves, 0 to 50 to 100
    };
    const Case cases[] = {{"linear unless set", false, 50}, {"out-quad", true, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = Make(c.name);
        SequenceHandle s = tweens.Sequence()
                               .Append(tweens.MoveLocalX(&o, 50, 0.5f).SetEase(Ease::Linear))
                               .Append(tweens.MoveLocalX(&o, 100, 0.5f).SetEase(Ease::Linear));
        if (c.set) s.SetEase(Ease::OutQuad);
        Run(30);
        EXPECT_NEAR(o.transform().localPosition.x, c.halfway, 1e-3f);
        Run(30);
        EXPECT_EQ(o.transform().localPosition.x, 100);
    }
}

TEST_F(SequenceFixture, YoyoPlaysTheTimelineBackwards) {
    GameObject& o = Make();
    tweens.Sequence()
        .Append(tweens.MoveLocalX(&o, 100, 0.25f))
        .Append(tweens.MoveLocalY(&o, 50, 0.25f))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Note("done"));
    Run(30);
    ExpectNear(o.transform().localPosition, {100, 50, 0});
    Run(10);  // back to 1/3 of the y move: out-quad 5/9 of 50
    EXPECT_EQ(o.transform().localPosition.x, 100);
    EXPECT_NEAR(o.transform().localPosition.y, 50 * 5.0f / 9, 1e-3f);
    Run(5);
    ExpectNear(o.transform().localPosition, {100, 0, 0});
    Run(15);
    EXPECT_EQ(o.transform().localPosition, (Vec3{0, 0, 0}));
    EXPECT_THAT(events, ElementsAre("done 60"));
}

TEST_F(SequenceFixture, NestedSequencePlaysAsOneStep) {
    GameObject& o = Make();
    SequenceHandle inner = tweens.Sequence()
                               .Append(tweens.MoveLocalX(&o, 100, 0.25f))
                               .Append(tweens.MoveLocalX(&o, 50, 0.25f))
                               .OnComplete(Note("inner"));
    tweens.Sequence()
        .Append(inner)
        .Append(tweens.MoveLocalY(&o, 10, 0.25f).OnComplete(Note("y")))
        .SetLoops(2)
        .OnComplete(Note("outer"));
    Run(15);
    EXPECT_NEAR(o.transform().localPosition.x, 100, 1e-3f);
    Run(75);
    EXPECT_EQ(o.transform().localPosition, (Vec3{50, 10, 0}));
    EXPECT_THAT(events, ElementsAre("inner 30", "y 45", "inner 75", "y 90", "outer 90"));
}

TEST_F(SequenceFixture, RemovedTargetEndsTheWholeSequence) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    SequenceHandle s = tweens.Sequence()
                           .Append(tweens.MoveLocalX(&a, 100, 0.5f))
                           .Append(tweens.MoveLocalX(&b, 100, 0.5f))
                           .SetLoops(-1)
                           .OnComplete(Note("done"));
    Run(10);
    world.Destroy(&b);  // not yet reached, still ends it
    Run(1);
    const float x = a.transform().localPosition.x;
    Run(60);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(a.transform().localPosition.x, x);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceFixture, KillFromInsideStopsTheRestOfTheStep) {
    GameObject& o = Make();
    SequenceHandle s = tweens.Sequence();
    s.Append(tweens.MoveLocalX(&o, 100, 0.1f).OnComplete([&] {
         events.push_back("first");
         s.Kill();
     }))
        .Join(tweens.MoveLocalY(&o, 100, 0.1f).OnComplete(Note("second")))
        .OnComplete(Note("done"));
    Run(30);
    EXPECT_THAT(events, ElementsAre("first"));
    EXPECT_FALSE(s.IsActive());
    EXPECT_LT(o.transform().localPosition.y, 100);  // left where frame 5 put it
}

TEST_F(SequenceFixture, KillWithCompletionFromInsideFinishesAfterTheStep) {
    GameObject& o = Make();
    SequenceHandle s = tweens.Sequence();
    s.Append(tweens.MoveLocalX(&o, 100, 0.1f).OnComplete([&] { s.Kill(true); }))
        .Append(tweens.MoveLocalY(&o, 100, 1.0f).OnComplete(Note("second")))
        .OnComplete(Note("done"));
    Run(6);
    EXPECT_THAT(events, ElementsAre("second 6", "done 6"));
    EXPECT_EQ(o.transform().localPosition, (Vec3{100, 100, 0}));
}

TEST_F(SequenceFixture, RefusesWhatItCannotHold) {
    std::vector<std::string> lines;
    const auto listener = world.log().AddListener([&](std::string_view line) { lines.emplace_back(line); });
    GameObject& o = Make();
    TweenHandle playing = tweens.MoveLocalX(&o, 100, 0.5f);
    SequenceHandle s = tweens.Sequence().Append(tweens.MoveLocalY(&o, 10, 0.25f));
    Run(1);
    s.Append(playing);                        // the sequence has started
    tweens.Sequence().Append(playing);        // the tween has played on its own
    tweens.Sequence().Append(s);              // ... and so has the sequence
    tweens.Sequence().Append(TweenHandle{});  // nothing
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(FramesUntilDone(s), 14);  // unchanged: 15 frames in all
    EXPECT_EQ(FramesUntilDone(playing), 15);
    EXPECT_EQ(o.transform().localPosition, (Vec3{100, 10, 0}));
    world.log().RemoveListener(listener);
}

TEST_F(SequenceFixture, InSineGaugeLoopsBetweenTwoHeights) {
    // The gauge: to y 191 in 1 s then to y -196 in 1 s, in-sine, for ever.
    GameObject& gauge = Make("Guage");
    gauge.transform().localPosition.y = -196;
    tweens.Sequence()
        .Append(tweens.MoveLocalY(&gauge, 191, 1).SetEase(Ease::InSine))
        .Append(tweens.MoveLocalY(&gauge, -196, 1).SetEase(Ease::InSine))
        .SetLoops(-1);
    int aboveLine = 0;
    for (int i = 0; i < 240; ++i) {
        Run(1);
        if (gauge.transform().localPosition.y >= 150) ++aboveLine;
    }
    // In-sine is slow to start: on the way up it reaches 150 only at t >= 0.932 (5 frames of the
    // pass), on the way down it stays above until t > 0.294 (17 frames). Two cycles.
    EXPECT_NEAR(gauge.transform().localPosition.y, -196, 1e-3f);
    EXPECT_EQ(aboveLine, 2 * (5 + 17));
    Run(30);  // in-sine halfway up: 1 - cos(pi / 4) of the way
    EXPECT_NEAR(gauge.transform().localPosition.y, -196 + 387 * 0.2928932f, 1e-2f);
}

}  // namespace
