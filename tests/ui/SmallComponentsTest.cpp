#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EngineClasses.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"
#include "ui/HintBtnFit.h"
#include "ui/OptinTutolial.h"
#include "ui/UiClasses.h"

namespace soramine {
namespace {

// Counts the clicks a layout binding delivers.
class ClickCounter : public eng::Component {
    ENG_COMPONENT(ClickCounter)
public:
    static void Describe(eng::ClassBuilder<ClickCounter>& c) { c.Op("Count", &ClickCounter::Count); }
    void Count() { ++clicks; }
    int clicks = 0;
};

struct UiWorld {
    eng::TestWorld t;
    UiWorld() {
        eng::RegisterEngineClasses(t->classes());
        RegisterUiClasses(t->classes());
        t->classes().Register<ClickCounter>();
    }
};

TEST(HintBtnFitTest, TakesTheTargetsBoxOnceWhenTheSceneStarts) {
    UiWorld w;
    w.t.Load(R"({"objects": [
      {"name": "HintBtn", "position": [300, 300], "size": [10, 10], "components": [{"type": "HintBtnFit", "target": "Box"}]},
      {"name": "NoBox", "components": [{"type": "HintBtnFit", "target": "Plain"}]},
      {"name": "Box", "position": [40, 50], "size": [200, 100], "pivot": [0, 1]},
      {"name": "Plain"}
    ]})");
    w.t.Step();
    auto& fitted = w.t.Object("HintBtn");
    // The box in the target's own units: lower-left corner (0, -100), 200 x 100.
    EXPECT_EQ(fitted.transform().localPosition, (eng::Vec3{0, -100, 0}));
    EXPECT_EQ(fitted.GetComponent<eng::RectTransform>()->size(), (eng::Vec2{200, 100}));
    // Acts once: later changes of the target are not followed.
    w.t.Get<eng::RectTransform>("Box").SetSize({50, 50});
    w.t.Step();
    EXPECT_EQ(fitted.GetComponent<eng::RectTransform>()->size(), (eng::Vec2{200, 100}));
    // A target without a box leaves the object where it was.
    EXPECT_EQ(w.t.Object("NoBox").transform().localPosition, (eng::Vec3{0, 0, 0}));
}

constexpr const char* kConsentWindow = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Counter", "components": [{"type": "ClickCounter"}]},
  {"name": "OptinWindow", "size": [640, 1120], "components": [{"type": "OptinTutolial", "OptinWindowObj": "OptinWindow"}],
   "children": [
     {"name": "Button", "position": [0, -300], "size": [300, 100],
      "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": "Counter", "op": "Count"}]}]},
     {"name": "hands", "position": [154, -790], "size": [90, 90], "components": [{"type": "Image", "raycastTarget": false}]}
   ]}
]})";

TEST(OptinTutolialTest, TheConsentButtonWorksOnce) {
    UiWorld w;
    w.t.Load(kConsentWindow);
    w.t.Step();
    auto& window = w.t.Get<OptinTutolial>("OptinWindow");
    EXPECT_FALSE(window.isOptinTutolialComplete);
    w.t.Tap("OptinWindow/Button");
    EXPECT_TRUE(window.isOptinTutolialComplete);
    EXPECT_FALSE(w.t.Get<eng::Button>("OptinWindow/Button").enabled());
    w.t.Tap("OptinWindow/Button");
    EXPECT_EQ(w.t.Get<ClickCounter>("Counter").clicks, 1);
}

TEST(OptinTutolialTest, TheHandSlidesUpPausesAndStartsAgain) {
    UiWorld w;
    w.t.Load(kConsentWindow);
    w.t.Step();
    auto& window = w.t.Get<OptinTutolial>("OptinWindow");
    auto& hands = w.t.Object("OptinWindow/hands");
    window.AnimationStart();
    w.t.Run(1);
    float halfway = hands.transform().localPosition.y;
    EXPECT_GT(halfway, -790);
    EXPECT_LT(halfway, -166);
    w.t.Run(1.05);
    EXPECT_NEAR(hands.transform().localPosition.y, -166, 0.01);
    EXPECT_FALSE(window.isTapStart);
    w.t.Run(0.9);
    EXPECT_NEAR(hands.transform().localPosition.y, -166, 0.01);  // the pause
    w.t.Run(0.2);
    EXPECT_TRUE(window.isTapStart);
    EXPECT_NEAR(hands.transform().localPosition.x, 154, 0.01);
    EXPECT_LT(hands.transform().localPosition.y, -600);  // back at the start, sliding again
    w.t.Run(2.1);
    EXPECT_NEAR(hands.transform().localPosition.y, -166, 0.01);
}

}  // namespace
}  // namespace soramine
