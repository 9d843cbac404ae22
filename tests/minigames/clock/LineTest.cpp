// Free drawing: the line starts where the finger goes down and grows by one point for every frame
// the held finger is somewhere new, in white and 20 wide.
#include "minigames/clock/Line.h"

#include <gtest/gtest.h>

#include "engine/ui/LineRenderer.h"
#include "tests/support/TestWorld.h"

namespace soramine {
namespace {

struct Drawing {
    Drawing() {
        t->classes().Register<Line>();
        t.Load(
            R"({"objects": [{"name": "Pen", "components": [{"type": "LineRenderer"}, {"type": "Line"}]}]})");
    }
    eng::LineRenderer& line() { return *t.Object("Pen").GetComponent<eng::LineRenderer>(); }
    Line& pen() { return *t.Object("Pen").GetComponent<Line>(); }
    eng::TestWorld t;
};

TEST(Line, StartsWhiteAndWideWithTheOriginAsItsFirstPoint) {
    Drawing d;
    d.t.Step();
    EXPECT_FLOAT_EQ(d.line().width(), 20);
    EXPECT_EQ(d.line().color().a, 1);
    EXPECT_EQ(d.line().color().r, 1);
    ASSERT_EQ(d.line().positionCount(), 1);
    EXPECT_EQ(d.line().GetPosition(0), (eng::Vec2{0, 0}));
    // Idle frames add nothing: the origin is already in the line.
    d.t.Step(3);
    EXPECT_EQ(d.line().positionCount(), 1);
}

TEST(Line, APressMovesTheFirstPointAndEveryNewHeldPlaceAddsOne) {
    Drawing d;
    d.t.Step();
    d.t.Press({100, 50});
    d.t.Step();
    EXPECT_EQ(d.line().GetPosition(0), (eng::Vec2{100, 50}));
    EXPECT_EQ(d.line().positionCount(), 1);
    d.t.MoveTo({120, 60});
    d.t.Step();
    d.t.Step();  // held still: the same place is not added twice
    d.t.MoveTo({140, 40});
    d.t.Step();
    d.t.MoveTo({120, 60});  // back to a place already drawn
    d.t.Step();
    d.t.Release({120, 60});
    d.t.Step(2);
    const std::vector<eng::Vec2> want{{100, 50}, {120, 60}, {140, 40}};
    EXPECT_EQ(d.line().points(), want);
    EXPECT_EQ(d.pen().rendererPositions.size(), 3u);
}

}  // namespace
}  // namespace soramine
