/*
 * Loads a small JSON scene for each of several UI components, lets one frame pass so that they
 * start, then moves time on and checks what is seen on the objects. Most checks read positions,
 * sizes, sprites and colours instead of the component's own fields, so they hold the visible
 * result. Run advances by seconds and Step by frames, and the times are chosen to fall clearly
 * before or after the moment being tested. Components that watch something else, such as the tabs
 * and the loading dots, need a Step after the change before they show it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EngineClasses.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"
#include "ui/HintBtnFit.h"
#include "ui/OptinTutolial.h"
#include "ui/SparkleBurst.h"
#include "ui/TabStrip.h"
#include "ui/UiClasses.h"

namespace soramine {
namespace {

// Counts the clicks a layout binding delivers.
class ClickCounter : public eng::Component {
    ENG_COMPONENT(ClickCounter)
public:
    // The name given here is what a layout's "op" refers to, so it has to match the onClick entry
    // in kConsentWindow.
    static void Describe(eng::ClassBuilder<ClickCounter>& c) { c.Op("Count", &ClickCounter::Count); }
    void Count() { ++clicks; }
    int clicks = 0;
};

struct UiWorld {
    eng::TestWorld t;
    UiWorld() {
        eng::RegisterEngineClasses(t->classes());
        RegisterUiClasses(t->classes());
        // Needed before a scene that contains a ClickCounter is loaded, as the engine's and the
        // UI's own registration do not know this test class.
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
    // The pivot (0, 1) puts the target's origin at its upper left, so its lower-left corner is (-0
    // * 200, -1 * 100) = (0, -100). The target's own position (40, 50) is not added, and the
    // object's earlier position and size are replaced.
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

// The EventSystem is there for the taps and the Counter receives the button's clicks. The hand
// slides from y -790 up past the button's y of -300, and with raycastTarget false it takes no taps
// on the way.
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
    // Disabling the button is what stops the second tap, so the count stays at 1 although the same
    // place is tapped twice.
    EXPECT_FALSE(w.t.Get<eng::Button>("OptinWindow/Button").enabled());
    w.t.Tap("OptinWindow/Button");
    EXPECT_EQ(w.t.Get<ClickCounter>("Counter").clicks, 1);
}

// The checks fall at 1, 2.05, 2.95, 3.15 and 5.25 s after the start. They bracket a slide of about
// 2 s from y -790 to -166, a pause of about 1 s at the top, and a second slide that has arrived
// again by the last check.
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
    // The flag is false during the pause and true again once the next slide has begun, so it tells
    // the two apart even while the hand's position is the same.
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

namespace soramine {
namespace {

// The pairing is by index: tab 0 is open while P1 is active and tab 1 while P2 is. The test
// switches the pages directly, without telling the strip, to show that it looks at their state
// itself.
TEST(TabStripTest, TheTabOfThePageOnShowWearsTheOpenPlate) {
    UiWorld w;
    // Three tabs over two pages: the third tab has no page and stays closed whatever happens.
    w.t.Load(R"({"objects": [
      {"name": "Tabs", "components": [{"type": "TabStrip", "tabs": ["T1", "T2", "T3"], "pages": ["P1", "P2"],
        "openSprite": "open", "closedSprite": "closed", "openLabel": "#ffffff", "closedLabel": "#000000"}]},
      {"name": "T1", "components": [{"type": "Image"}], "children": [{"name": "L", "components": [{"type": "Text"}]}]},
      {"name": "T2", "components": [{"type": "Image"}], "children": [{"name": "L", "components": [{"type": "Text"}]}]},
      {"name": "T3", "components": [{"type": "Image"}]},
      {"name": "P1"},
      {"name": "P2", "active": false}
    ]})");
    w.t.Step();
    // Reads the image afresh on each call, so the same helper serves before and after the switch.
    auto sprite = [&](const char* tab) { return w.t.Get<eng::Image>(tab).sprite(); };
    EXPECT_EQ(sprite("T1"), "open");
    EXPECT_EQ(sprite("T2"), "closed");
    EXPECT_EQ(sprite("T3"), "closed");
    EXPECT_EQ(w.t.Get<eng::Text>("T1/L").color(), eng::kWhite);
    EXPECT_EQ(w.t.Get<eng::Text>("T2/L").color(), eng::kBlack);

    // Whoever switches the pages, the tabs follow by the next frame.
    w.t.Object("P1").SetActive(false);
    w.t.Object("P2").SetActive(true);
    w.t.Step();
    EXPECT_EQ(sprite("T1"), "closed");
    EXPECT_EQ(sprite("T2"), "open");
    EXPECT_EQ(w.t.Get<eng::Text>("T2/L").color(), eng::kWhite);
    // Index 2 is a tab without a page and 7 is past the end of both lists. Either one answers
    // false.
    EXPECT_FALSE(w.t.Get<TabStrip>("Tabs").IsOpen(2));
    EXPECT_FALSE(w.t.Get<TabStrip>("Tabs").IsOpen(7));
}

TEST(SparkleBurstTest, SparklesSpreadFadeAndAreGoneByTheEnd) {
    UiWorld w;
    w.t.Load(R"({"objects": [
      {"name": "Burst", "position": [10, 20], "components": [{"type": "SparkleBurst", "count": 6, "duration": 0.5}]},
      {"name": "Crowd", "components": [{"type": "SparkleBurst", "count": 100000}]}
    ]})");
    w.t.Step();
    // This reference is good only until the last Run, which takes the object away. The final check
    // therefore looks the path up again.
    eng::GameObject& burst = w.t.Object("Burst");
    ASSERT_EQ(burst.children().size(), 6u);
    // So many asked for are held to a sane number.
    EXPECT_LE(w.t.Object("Crowd").children().size(), 32u);
    // About 70% of the 0.5 s has passed here, late enough for the stars to be far out and fading
    // but before they go. The further 0.3 s below passes the end.
    w.t.Run(0.35);
    // Both start at the value that fails its check, so stars that had neither moved nor faded
    // could not pass. The positions are local, so the distance is from the burst's centre and its
    // place at (10, 20) does not count.
    float far = 0, alpha = 1;
    for (const auto& star : burst.children()) {
        const eng::Vec3 at = star->transform().localPosition;
        far = std::max(far, std::hypot(at.x, at.y));
        alpha = std::min(alpha, star->GetComponent<eng::Image>()->color().a);
    }
    EXPECT_GT(far, 100.0f);  // out on the ring
    EXPECT_LT(alpha, 1.0f);  // fading
    w.t.Run(0.3);
    EXPECT_EQ(w.t->FindPath("Burst"), nullptr);
}

TEST(LoadingMarkTest, ALightRunsAlongTheDotsAndTheyFadeWithTheCover) {
    UiWorld w;
    w.t.Load(R"({"objects": [
      {"name": "Cover", "components": [{"type": "Image"}], "children": [
        {"name": "Mark", "components": [{"type": "LoadingMark", "count": 3, "period": 1.2}]}]}
    ]})");
    w.t.Step();
    eng::GameObject& mark = w.t.Object("Cover/Mark");
    ASSERT_EQ(mark.children().size(), 3u);
    // The start value of -1 lets the first dot win even at alpha 0. The strict comparison gives a
    // tie to the lower index.
    auto brightest = [&] {
        std::size_t best = 0;
        float top = -1;
        for (std::size_t i = 0; i < mark.children().size(); ++i) {
            float a = mark.children()[i]->GetComponent<eng::Image>()->color().a;
            if (a > top) top = a, best = i;
        }
        return best;
    };
    const std::size_t first = brightest();
    // Half a period on, the light sits on the middle dot.
    w.t.Run(0.6);
    EXPECT_NE(brightest(), first);
    // With three dots in 1.2 s each has 0.4 s, so 0.6 s falls in the middle of the second dot's
    // turn, from 0.4 to 0.8 s.
    EXPECT_EQ(brightest(), 1u);
    // The cover fading out takes the dots with it.
    w.t.Get<eng::Image>("Cover").SetAlpha(0);
    // The dots take the cover's alpha into account when they update, so they need this frame to
    // follow it down to zero.
    w.t.Step();
    for (const auto& dot : mark.children())
        EXPECT_FLOAT_EQ(dot->GetComponent<eng::Image>()->color().a, 0.0f);
}

}  // namespace
}  // namespace soramine
