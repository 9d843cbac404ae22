/*
 * Checks the easing curves as plain functions from progress to eased progress, in three passes:
 * exact ends and clamping, known values at a quarter and a half, and a steady rise. The first and
 * last walk one shared list of curves, so a new curve has to be added there to be covered.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/tween/Ease.h"

using eng::Ease;

namespace {

constexpr Ease kAll[] = {Ease::Linear,   Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                         Ease::InQuad,   Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                         Ease::OutCubic, Ease::InOutCubic, Ease::InBack,    Ease::OutBack};

TEST(EaseTest, EveryCurveStartsAndEndsExactlyAndClampsOutside) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(eng::Eased(e, 0.0f), 0.0f);
        EXPECT_EQ(eng::Eased(e, 1.0f), 1.0f);
        EXPECT_EQ(eng::Eased(e, -0.5f), 0.0f);
        EXPECT_EQ(eng::Eased(e, 1.5f), 1.0f);
        // NaN fails every ordered comparison, so a clamp made of simple range checks could let it
        // through.
        EXPECT_EQ(eng::Eased(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(EaseTest, QuarterAndHalfWayValues) {
    // Worked out by hand from the curves' definitions.
    struct Case {
        Ease ease;
        float quarter, half;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InSine, 0.0761205f, 0.2928932f},
        {Ease::OutSine, 0.3826834f, 0.7071068f},
        {Ease::InOutSine, 0.1464466f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
        {Ease::InBack, -0.0641366f, -0.0876975f},
        {Ease::OutBack, 0.8174097f, 1.0876975f},
    };
    // For example, OutQuad at a quarter is 1 - 0.75 * 0.75 = 0.4375.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(eng::Eased(c.ease, 0.25f), c.quarter, 1e-5f);
        EXPECT_NEAR(eng::Eased(c.ease, 0.5f), c.half, 1e-5f);
    }
}

TEST(EaseTest, CurvesWithoutOvershootNeverGoBackwards) {
    for (Ease e : kAll) {
        // These two leave the range 0 to 1 on purpose: InBack is about -0.064 at a quarter,
        // OutBack about 1.088 at a half.
        if (e == Ease::InBack || e == Ease::OutBack) continue;
        SCOPED_TRACE(static_cast<int>(e));
        float last = 0;
        for (int i = 1; i <= 100; ++i) {
            float v = eng::Eased(e, i / 100.0f);
            EXPECT_GE(v, last);
            EXPECT_LE(v, 1.0f);
            last = v;
        }
    }
}

}  // namespace
