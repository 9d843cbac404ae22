/*
 * Drives a slider by taps, a drag and direct calls, and compares its value with the knob, the fill
 * and the values its changed event raised. SliderWorld loads the scene, steps one frame and only
 * then subscribes, so raised holds what was reported after that. Reading raised beside value()
 * tells an announced change from a silent one.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixtures.h"

namespace uitest {
namespace {

// A 200-wide slider centred at (100, 0), so its left edge is at x 0; values 0 to 100 in fives.
const char* const kSlider = R"({"name": "Bar", "position": [100, 0], "size": [200, 40],
    "components": [{"type": "Image"},
        {"type": "Slider", "handle": "Bar/Knob", "fill": "Bar/Fill", "minValue": 0, "maxValue": 100, "step": 5, "value": 50}],
    "children": [{"name": "Knob", "size": [20, 20]}, {"name": "Fill", "size": [200, 20]}]})";

struct SliderWorld : UiWorld {
    SliderWorld() {
        Scene(kSlider);
        Step();
        // The handler captures this, so a SliderWorld must stay where it was built; the tests keep
        // it as a local and never copy it.
        slider().changed.Add(eng::SubscriberKey{}, nullptr, [this](int v) { raised.push_back(v); });
    }
    eng::Slider& slider() { return Get<eng::Slider>("Bar"); }
    float knobX() { return Object("Bar/Knob").transform().localPosition.x; }
    std::vector<int> raised;
};

TEST(SliderTest, APressOrADragPutsTheValueUnderTheFingerInWholeSteps) {
    struct Case {
        const char* name;
        float x;
        int value;
    };
    // At x 61 the raw value is 61 / 200 * 100 = 30.5, and the nearest multiple of 5 is 30.
    const Case cases[] = {
        {"left edge", 0, 0},
        {"a quarter", 50, 25},
        {"between steps rounds", 61, 30},
        {"right edge", 200, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SliderWorld w;
        w.TapAt({c.x, 0});
        EXPECT_EQ(w.slider().value(), c.value);
        // Knob positions count from the bar's centre: value 25 gives -100 + 50 = -50.
        EXPECT_FLOAT_EQ(w.knobX(), -100.0f + 2.0f * static_cast<float>(c.value));
        EXPECT_EQ(w.raised, c.value == 50 ? std::vector<int>{} : std::vector<int>{c.value});
    }
    // A drag follows the finger past the slider's box, up to its end.
    SliderWorld w;
    w.Press({100, 0});
    w.Step();
    for (float x : {120.0f, 160.0f, 260.0f}) {
        w.MoveTo({x, 0});
        w.Step();
    }
    w.Release({260, 0});
    w.Step();
    EXPECT_EQ(w.slider().value(), 100);
    EXPECT_EQ(w.raised.back(), 100);
}

TEST(SliderTest, NudgeMovesByStepsWithinTheRangeAndSetValueRaisesNothing) {
    SliderWorld w;
    // From 50, one step up gives 55 and three down give 40, the two values in raised.
    w.slider().Nudge(1);
    w.slider().Nudge(-3);
    EXPECT_EQ(w.slider().value(), 40);
    w.slider().SetValue(3);  // snapped to a step
    EXPECT_EQ(w.slider().value(), 5);
    w.slider().SetValue(500);
    EXPECT_EQ(w.slider().value(), 100);
    w.slider().Nudge(1);  // already at the end: nothing to tell
    EXPECT_EQ(w.raised, (std::vector<int>{55, 40}));
    EXPECT_FLOAT_EQ(w.Object("Bar/Fill").GetComponent<eng::RectTransform>()->size().x, 200);
}

}  // namespace
}  // namespace uitest
