// The order and meaning of pointer events: click against drag, several fingers, handlers that
// change the scene while events are delivered.
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiFixtures.h"

namespace uitest {
namespace {

using Lines = std::vector<std::string>;

// An object whose trigger reports all six events, named by `name`.
std::string Traced(const std::string& name, const std::string& position = "[0, 0]") {
    auto h = [&](const std::string& what) { return Hit(name + " " + what); };
    return R"({"name": ")" + name + R"(", "position": )" + position +
           R"(, "size": [100, 100], "components": [{"type": "Image"},
        {"type": "EventTrigger", "pointerDown": )" +
           h("down") + R"(, "pointerUp": )" + h("up") + R"(, "pointerClick": )" + h("click") +
           R"(, "beginDrag": )" + h("begin") + R"(, "drag": )" + h("drag") + R"(, "endDrag": )" + h("end") +
           "}]}";
}

std::string ClickOnly(const std::string& name, const std::string& position = "[0, 0]") {
    return R"({"name": ")" + name + R"(", "position": )" + position +
           R"(, "size": [100, 100], "components": [{"type": "Image"},
        {"type": "EventTrigger", "pointerDown": )" +
           Hit(name + " down") + R"(, "pointerUp": )" + Hit(name + " up") + R"(, "pointerClick": )" +
           Hit(name + " click") + "}]}";
}

TEST(PointerFlow, ClickAgainstDrag) {
    struct Case {
        const char* name;
        std::string object;
        eng::Vec2 move;  // total movement while held
        int moves;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"a tap clicks", Traced("A"), {0, 0}, 0, {"A down", "A up", "A click"}},
        {"a wobble under the threshold still clicks", Traced("A"), {6, 0}, 3, {"A down", "A up", "A click"}},
        {"a drag never clicks",
         Traced("A"),
         {40, 0},
         2,
         {"A down", "A begin", "A drag", "A drag", "A up", "A end"}},
        // The drag begins on the move that crosses 10 px: the first move of 5 px is not a drag event.
        {"the drag begins at the threshold",
         Traced("A"),
         {30, 0},
         6,
         {"A down", "A begin", "A drag", "A drag", "A drag", "A drag", "A drag", "A up", "A end"}},
        {"without drag handlers a moved press released over it clicks",
         ClickOnly("A"),
         {40, 0},
         4,
         {"A down", "A up", "A click"}},
        {"released elsewhere: up but no click", ClickOnly("A"), {200, 0}, 4, {"A down", "A up"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        w.Scene(c.object);
        if (c.moves == 0)
            w.TapAt({0, 0});
        else
            w.DragAt({0, 0}, c.move, c.moves);
        EXPECT_EQ(w.Take(), c.expected);
    }
}

TEST(PointerFlow, DragEventsCarryThePointer) {
    UiWorld w;
    w.Scene(R"({"name": "Dryer", "size": [100, 100], "components": [{"type": "Image"},
        {"type": "EventTrigger", "drag": [{"target": "Probe", "op": "Where"}]}]})");
    w.DragAt({0, 0}, {60, -30}, 3);
    EXPECT_EQ(w.Take(), (Lines{"at 20,-10", "at 40,-20", "at 60,-30"}));
    EXPECT_EQ(eng::EventSystem::Current(w.world()), nullptr);  // only during a delivery
}

TEST(PointerFlow, DragInputRemovedMidDragStopsAtOnce) {
    // A drag game removes its drag input at the win; no later drag event may reach it.
    UiWorld w;
    w.Scene(R"({"name": "Dryer", "size": [100, 100], "components": [{"type": "Image"},
        {"type": "EventTrigger", "drag": [{"target": "Probe", "op": "DropTrigger", "arg": {"ref": "Dryer"}}],
         "endDrag": )" +
            Hit("end") + "}]}");
    w.Step();
    w.Press({0, 0});
    w.Step();
    w.MoveTo({20, 0});
    w.MoveTo({40, 0});  // same frame: the trigger is already going
    w.Step();
    w.MoveTo({60, 0});
    w.Step();
    w.Release({60, 0});
    w.Step();
    EXPECT_EQ(w.Take(), Lines{"drop trigger"});
}

TEST(PointerFlow, EachFingerIsTrackedOnItsOwn) {
    UiWorld w;
    w.Scene(ClickOnly("A", "[-150, 0]") + "," + Traced("B", "[150, 0]"));
    w.Step();
    w.Press({-150, 0}, 0);
    w.Step();
    w.Press({150, 0}, 1);  // second finger while the first is held
    w.Step();
    w.MoveTo({190, 0}, 1);
    w.Step();
    w.Release({-150, 0}, 0);
    w.Step();
    w.Release({190, 0}, 1);
    w.Step();
    EXPECT_EQ(w.Take(), (Lines{"A down", "B down", "B begin", "B drag", "A up", "A click", "B up", "B end"}));
}

TEST(PointerFlow, APressWithNoHandlerDoesNothingAndABlockerStopsTheRoomBelow) {
    UiWorld w;
    w.Scene(R"({"name": "Room", "components": [{"type": "BoxCollider2D", "size": [640, 1120]},
        {"type": "EventTrigger", "pointerDown": )" +
            Hit("room") + R"(}]},
        {"name": "Blocker", "active": false, "size": [640, 1120], "components": [{"type": "Image", "color": "#00000000"}]})");
    w.TapAt({0, 0});
    EXPECT_EQ(w.Take(), Lines{"room"});
    w.Object("Blocker").SetActive(true);
    w.TapAt({0, 0});
    EXPECT_EQ(w.Take(), Lines{});
}

}  // namespace
}  // namespace uitest
