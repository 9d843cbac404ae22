// Which object a tap reaches, through every gate the EventSystem honours.
#include <functional>

#include <gtest/gtest.h>

#include "engine/render/OverlayLayer.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiFixtures.h"

namespace uitest {
namespace {

using Lines = std::vector<std::string>;

// Gives one component as JSON text, for the caller to place inside a "components" array. It
// handles the click alone, so a tap that arrives leaves a single line and nothing for down or up.
std::string Trigger(const std::string& what) {
    return R"({"type": "EventTrigger", "pointerClick": )" + Hit(what) + "}";
}

// An object of `size` at `position` with an image and a click trigger.
std::string Tappable(const std::string& name, const std::string& position = "[0, 0]",
                     const std::string& size = "[100, 100]", const std::string& extra = "") {
    // The position and size are JSON text, not numbers, and are pasted in as they stand. The extra
    // text lands after the components array, at object level, so it has to bring its own leading
    // comma, as the rotation and scale cases do.
    return R"({"name": ")" + name + R"(", "position": )" + position + R"(, "size": )" + size +
           R"(, "components": [{"type": "Image"}, )" + Trigger(name) + "]" + extra + "}";
}

// A full-screen fade at `alpha` drawn above everything, owned by the EventSystem's component.
void Fade(UiWorld& w, float alpha) {
    // alpha is captured by value because the lambda is called after Fade has returned. The world
    // needs an object named EventSystem with that component; the scenes here do not list it, so it
    // comes with UiWorld.
    eng::OverlayLayer::Of(w.world()).Add(w.Get<eng::EventSystem>("EventSystem"), [alpha](auto& out) {
        out.push_back(eng::OverlayDraw{{0, 0, 0, alpha}});
    });
}

// One row of the table: the objects to load, comma separated, the canvas point to tap and the
// lines that should follow. An empty expected list means that no handler ran. setup changes the
// world after loading and is left out where the JSON says everything.
struct GateCase {
    const char* name;
    std::string objects;
    eng::Vec2 tap;
    Lines expected;
    std::function<void(UiWorld&)> setup = nullptr;
};

// A tap is settled in two stages. First the topmost raycast target under the point is chosen, with
// UI ahead of colliders and later siblings ahead of earlier ones; then a handler is looked for on
// that object and up its parents. So Blocker swallows the tap, because B below it is a sibling and
// not a parent, while Icon hands it up to P. Where an object should let the tap through, B is
// listed before it and lies underneath, so a line from B proves that the upper one was skipped.
TEST(InputGates, TapReachesOnlyWhatTheGatesAllow) {
    // The tap points are picked to tell right from wrong geometry. The 200 by 40 box turned by 90
    // degrees reaches 100 up but 20 sideways, so (0, 80) hits and (80, 0) misses. A 50 box at
    // scale 2 reaches 50 from its centre, so 45 hits and 60 misses. Under a parent at scale 2, K
    // at 50 moves to 100 and covers x 0 to 200; unscaled it would end at 100, short of the tap at
    // 130. The masked image at 200 covers its tap point, but the mask ends at 50.
    const std::vector<GateCase> cases = {
        {"a tap reaches the image's trigger", Tappable("A"), {0, 0}, {"A"}},
        {"a tap beside it reaches nothing", Tappable("A"), {200, 0}, {}},
        {"inactive EventSystem",
         Tappable("A"),
         {0, 0},
         {},
         [](UiWorld& w) { w.Object("EventSystem").SetActive(false); }},
        {"a fade through a colour over the whole screen takes the tap",
         Tappable("A"),
         {0, 0},
         {},
         [](UiWorld& w) { Fade(w, 0.4f); }},
        {"a fade that has gone fully clear lets it through",
         Tappable("A"),
         {0, 0},
         {"A"},
         [](UiWorld& w) { Fade(w, 0); }},
        {"disabled EventSystem",
         Tappable("A"),
         {0, 0},
         {},
         [](UiWorld& w) { w.Get<eng::EventSystem>("EventSystem").SetEnabled(false); }},
        {"raycast target off lets the tap through",
         Tappable("B") + "," +
             R"({"name": "A", "size": [100, 100], "components": [{"type": "Image", "raycastTarget": false}, )" +
             Trigger("A") + "]}",
         {0, 0},
         {"B"}},
        {"a raycast target with no handler swallows the tap",
         Tappable("B") + R"(, {"name": "Blocker", "size": [640, 1120], "components": [{"type": "Image"}]})",
         {0, 0},
         {}},
        {"disabled collider",
         R"({"name": "C", "components": [{"type": "BoxCollider2D", "size": [100, 100], "enabled": false}, )" +
             Trigger("C") + "]}",
         {0, 0},
         {}},
        {"enabled collider",
         R"({"name": "C", "components": [{"type": "BoxCollider2D", "size": [100, 100]}, )" + Trigger("C") +
             "]}",
         {0, 0},
         {"C"}},
        {"a collider sized by its RectTransform",
         R"({"name": "C", "size": [300, 40], "components": [{"type": "BoxCollider2D"}, )" + Trigger("C") +
             "]}",
         {140, 0},
         {"C"}},
        {"non-interactable button takes the tap and does nothing",
         Tappable("B") + R"(, {"name": "Btn", "size": [100, 100], "components": [{"type": "Image"},
             {"type": "Button", "interactable": false, "onClick": )" +
             Hit("Btn") + "}]}",
         {0, 0},
         {}},
        {"interactable button",
         R"({"name": "Btn", "size": [100, 100], "components": [{"type": "Image"},
             {"type": "Button", "onClick": )" +
             Hit("Btn") + "}]}",
         {0, 0},
         {"Btn"}},
        {"image over image: the later sibling wins",
         Tappable("A") + "," + Tappable("B", "[20, 0]"),
         {10, 0},
         {"B"}},
        {"a child is drawn over its parent",
         R"({"name": "P", "size": [200, 200], "components": [{"type": "Image"}, )" + Trigger("P") +
             R"(], "children": [)" + Tappable("K") + "]}",
         {0, 0},
         {"K"}},
        {"the handler is found up the chain",
         R"({"name": "P", "size": [200, 200], "components": [{"type": "Image"},
             {"type": "Button", "onClick": )" +
             Hit("P") +
             R"(}], "children": [{"name": "Icon", "size": [50, 50], "components": [{"type": "Image"}]}]})",
         {0, 0},
         {"P"}},
        {"UI wins over a collider drawn later",
         Tappable("A") + R"(, {"name": "C", "components": [{"type": "BoxCollider2D", "size": [100, 100]}, )" +
             Trigger("C") + "]}",
         {0, 0},
         {"A"}},
        {"a collider is hit where no UI is",
         Tappable("A", "[200, 0]") +
             R"(, {"name": "C", "components": [{"type": "BoxCollider2D", "size": [100, 100]}, )" +
             Trigger("C") + "]}",
         {0, 0},
         {"C"}},
        {"the topmost collider wins",
         R"({"name": "C1", "components": [{"type": "BoxCollider2D", "size": [100, 100]}, )" + Trigger("C1") +
             R"(]}, {"name": "C2", "components": [{"type": "BoxCollider2D", "size": [100, 100]}, )" +
             Trigger("C2") + "]}",
         {0, 0},
         {"C2"}},
        {"an inactive object is not hit",
         Tappable("B") + "," + Tappable("A", "[0, 0]", "[100, 100]", R"(, "active": false)"),
         {0, 0},
         {"B"}},
        {"under an inactive parent nothing is hit",
         R"({"name": "P", "active": false, "children": [)" + Tappable("A") + "]}",
         {0, 0},
         {}},
        {"a disabled image is not hit",
         Tappable("B") +
             R"(, {"name": "A", "size": [100, 100], "components": [{"type": "Image", "enabled": false}, )" +
             Trigger("A") + "]}",
         {0, 0},
         {"B"}},
        {"rotated: inside the turned box",
         Tappable("R", "[0, 0]", "[200, 40]", R"(, "rotation": 90)"),
         {0, 80},
         {"R"}},
        {"rotated: outside the turned box",
         Tappable("R", "[0, 0]", "[200, 40]", R"(, "rotation": 90)"),
         {80, 0},
         {}},
        {"scaled: inside the grown box",
         Tappable("S", "[0, 0]", "[50, 50]", R"(, "scale": 2)"),
         {45, 45},
         {"S"}},
        {"scaled: outside the grown box",
         Tappable("S", "[0, 0]", "[50, 50]", R"(, "scale": 2)"),
         {60, 0},
         {}},
        {"scaled parent moves its child",
         R"({"name": "P", "scale": 2, "children": [)" + Tappable("K", "[50, 0]") + "]}",
         {130, 0},
         {"K"}},
        {"outside a mask nothing is hit",
         R"({"name": "M", "size": [100, 100], "components": [{"type": "RectMask2D"}], "children": [)" +
             Tappable("I", "[200, 0]") + "]}",
         {200, 0},
         {}},
        {"inside a mask",
         R"({"name": "M", "size": [100, 100], "components": [{"type": "RectMask2D"}], "children": [)" +
             Tappable("I", "[20, 0]") + "]}",
         {20, 0},
         {"I"}},
        {"a label lets taps through by default",
         Tappable("B") +
             R"(, {"name": "L", "size": [100, 100], "components": [{"type": "Text", "text": "hi"}, )" +
             Trigger("L") + "]}",
         {0, 0},
         {"B"}},
        {"a label that is a raycast target",
         Tappable("B") +
             R"(, {"name": "L", "size": [100, 100], "components": [{"type": "Text", "text": "hi", "raycastTarget": true}, )" +
             Trigger("L") + "]}",
         {0, 0},
         {"L"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        w.Scene(c.objects);
        // The scene gets one frame before setup, so the gate closes on a world that is already
        // running.
        w.Step();
        // An empty std::function tests false; calling it would throw.
        if (c.setup) c.setup(w);
        w.TapAt(c.tap);
        EXPECT_EQ(w.Take(), c.expected);
    }
}

TEST(InputGates, InputComesBackWhenTheEventSystemIsActiveAgain) {
    UiWorld w;
    w.Scene(Tappable("A"));
    w.Object("EventSystem").SetActive(false);
    // This tap is lost, not saved up: after switching back on, the list holds one "A", not two.
    w.Tap("A");
    EXPECT_EQ(w.Take(), Lines{});
    w.Object("EventSystem").SetActive(true);
    w.Tap("A");
    EXPECT_EQ(w.Take(), Lines{"A"});
}

TEST(InputGates, APressHeldIntoAFadeIsReleasedButNotClicked) {
    UiWorld w;
    w.Scene(R"({"name": "A", "size": [100, 100], "components": [{"type": "Image"},
                 {"type": "EventTrigger", "pointerUp": )" +
            Hit("up") + R"(, "pointerClick": )" + Hit("click") + "}]}");
    w.Step();
    w.Press({0, 0}, 0);
    w.Step();
    // The step above has already delivered the press. The fade now covers A when the finger lifts,
    // so there is no click, but pointerUp still goes to the object that took the press, so that it
    // is not left held down.
    Fade(w, 1);
    w.Release({0, 0}, 0);
    w.Step();
    EXPECT_EQ(w.Take(), Lines{"up"});
}

// If both systems handled the same touch, the list would hold "A" twice.
TEST(InputGates, TwoEventSystemsDeliverATapOnce) {
    UiWorld w;
    w.Scene(Tappable("A") + R"(, {"name": "SecondEventSystem", "components": [{"type": "EventSystem"}]})");
    w.Tap("A");
    EXPECT_EQ(w.Take(), Lines{"A"});
}

TEST(InputGates, ATapThatSwitchesInputOffDropsTheRestOfTheFrame) {
    // Every room object's tap turns input off for a moment, so one touch cannot trigger two objects.
    UiWorld w;
    w.Scene(R"({"name": "Room", "size": [100, 100], "components": [{"type": "Image"},
                 {"type": "EventTrigger", "pointerDown": [{"target": "Probe", "op": "InputOff"}],
                  "pointerUp": )" +
            Hit("up") + R"(, "pointerClick": )" + Hit("click") + R"(}]},
               {"name": "Other", "position": [200, 0], "size": [100, 100], "components": [{"type": "Image"}, )" +
            Trigger("other") + "]}");
    w.Step();
    w.Press({0, 0}, 0);
    // By the time this press comes up, the first one's handler has switched input off. Other never
    // takes the press, so its release cannot make a click later, even once input is back.
    w.Press({200, 0}, 1);  // a second finger in the same frame
    w.Step();
    w.Release({0, 0}, 0);
    w.Release({200, 0}, 1);
    // Both fingers lift while input is off. Several frames pass to show that nothing is delivered
    // meanwhile; the pointerUp owed to Room is held back until the EventSystem is active again.
    w.Step(3);
    EXPECT_EQ(w.Take(), Lines{"input off"});
    // Back on: the lifted finger's press ends with its release, but no click.
    w.Object("EventSystem").SetActive(true);
    w.Step();
    EXPECT_EQ(w.Take(), Lines{"up"});
}

}  // namespace
}  // namespace uitest
