#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixtures.h"

namespace uitest {
namespace {

// A 400 x 400 view over a 400 x 1200 list whose top edge starts at the view's top, with a
// button in the first row.
std::string ListScene(const std::string& scrollFields = "") {
    return R"({"name": "View", "size": [400, 400], "components": [{"type": "Image"}, {"type": "RectMask2D"},
                 {"type": "ScrollRect", "content": "View/Content")" +
           scrollFields + R"(}],
               "children": [{"name": "Content", "position": [0, 200], "size": [400, 1200], "pivot": [0.5, 1],
                 "children": [{"name": "Row1", "position": [0, -50], "size": [400, 100],
                   "components": [{"type": "Image"}, {"type": "Button", "onClick": )" +
           Hit("row 1") + R"(}]},
                   {"name": "Row12", "position": [0, -1150], "size": [400, 100],
                   "components": [{"type": "Image"}, {"type": "Button", "onClick": )" +
           Hit("row 12") + R"(}]}]}]})";
}

float ContentY(UiWorld& w) {
    return w.Object("View/Content").transform().localPosition.y;
}

// Press, move the 10 px that start a drag (content follows only from there), then move `delta`
// over `frames` frames. The finger stays down.
void Swipe(UiWorld& w, eng::Vec2 from, eng::Vec2 delta, int frames) {
    w.Press(from);
    w.Step();
    eng::Vec2 start = from + eng::Vec2{0, delta.y < 0 ? -10.0f : 10.0f};
    w.MoveTo(start);
    w.Step();
    for (int i = 1; i <= frames; ++i) {
        w.MoveTo(start + delta * (static_cast<float>(i) / static_cast<float>(frames)));
        w.Step();
    }
}

void Lift(UiWorld& w, eng::Vec2 at) {
    w.Release(at);
    w.Step();
}

TEST(ScrollRectDrag, MovesWithTheFingerAndStopsAtTheEdges) {
    struct Case {
        const char* name;
        float dragY;
        float contentY;
        float normalized;
    };
    const std::vector<Case> cases = {
        {"up a little", 300, 500, 1 - 300.0f / 800},
        {"far up stops at the bottom edge", 2000, 1000, 0},
        {"down at the top stops at once", -300, 200, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        w.Scene(ListScene(R"(, "inertia": false)"));
        auto& scroll = w.Get<eng::ScrollRect>("View");
        EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
        Swipe(w, {0, 0}, {37, c.dragY}, 10);
        Lift(w, {37, c.dragY});
        EXPECT_NEAR(ContentY(w), c.contentY, 1e-3);
        EXPECT_FLOAT_EQ(w.Object("View/Content").transform().localPosition.x, 0);  // horizontal is off
        EXPECT_NEAR(scroll.verticalNormalizedPosition(), c.normalized, 1e-5);
        EXPECT_EQ(w.Take(), std::vector<std::string>{});  // a drag over a row never clicks it
    }
}

TEST(ScrollRectDrag, TapsStillReachRowsAndOnlyVisibleOnes) {
    UiWorld w;
    w.Scene(ListScene());
    w.TapAt({0, 150});
    EXPECT_EQ(w.Take(), std::vector<std::string>{"row 1"});
    w.TapAt({0, -950});  // row 12 lies outside the view
    EXPECT_EQ(w.Take(), std::vector<std::string>{});
    w.Get<eng::ScrollRect>("View").SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(ContentY(w), 1000, 1e-3);
    w.TapAt({0, -150});
    EXPECT_EQ(w.Take(), std::vector<std::string>{"row 12"});
}

TEST(ScrollRectDrag, ScrollingLetsGoOfTheRowThatWasPressed) {
    UiWorld w;
    w.Scene(R"({"name": "View", "size": [400, 400], "components": [{"type": "Image"},
                 {"type": "ScrollRect", "content": "View/Content"}],
               "children": [{"name": "Content", "position": [0, 200], "size": [400, 1200], "pivot": [0.5, 1],
                 "children": [{"name": "Row", "position": [0, -200], "size": [400, 400],
                   "components": [{"type": "Image"}, {"type": "EventTrigger", "pointerDown": )" +
            Hit("down") + R"(, "pointerUp": )" + Hit("up") + R"(, "pointerClick": )" + Hit("click") +
            "}]}]}]}");
    w.Press({0, 0});
    w.Step();
    EXPECT_EQ(w.Take(), std::vector<std::string>{"down"});
    w.MoveTo({0, 30});
    w.Step();
    EXPECT_EQ(w.Take(), std::vector<std::string>{"up"});  // let go as the list takes the finger
    Lift(w, {0, 30});
    EXPECT_EQ(w.Take(), std::vector<std::string>{});
    EXPECT_NEAR(ContentY(w), 200, 1e-3);  // the 30 px that began the drag do not move it
}

TEST(ScrollRectDrag, AFlickCoastsAndStaysInside) {
    UiWorld w;
    w.Scene(ListScene());
    Swipe(w, {0, -100}, {0, 200}, 4);  // fast: 50 units a frame
    float released = ContentY(w);
    EXPECT_NEAR(released, 400, 1e-3);
    Lift(w, {0, 110});
    w.Step(4);
    EXPECT_GT(ContentY(w), released + 50);
    w.Run(5);
    auto& scroll = w.Get<eng::ScrollRect>("View");
    EXPECT_EQ(scroll.velocity().y, 0);
    EXPECT_LE(ContentY(w), 1000 + 1e-3);
}

TEST(ScrollRectDrag, SmallContentRestsAtTheTopAndDoesNotScroll) {
    UiWorld w;
    w.Scene(R"({"name": "View", "size": [400, 400], "components": [{"type": "Image"},
                 {"type": "ScrollRect", "content": "View/Content", "horizontal": true}],
               "children": [{"name": "Content", "position": [30, -100], "size": [200, 100]}]})");
    w.Step();  // put back inside on the first frame
    auto& content = w.Object("View/Content").transform().localPosition;
    EXPECT_NEAR(content.x, -100, 1e-3);  // left edges meet
    EXPECT_NEAR(content.y, 150, 1e-3);   // top edges meet
    auto& scroll = w.Get<eng::ScrollRect>("View");
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0);
    Swipe(w, {0, 0}, {80, 80}, 4);
    Lift(w, {80, 90});
    EXPECT_NEAR(content.x, -100, 1e-3);
    EXPECT_NEAR(content.y, 150, 1e-3);
}

// The window may sleep over a list only while nothing in it would move on its own.
TEST(ScrollRectDrag, IdleOnlyAtRestInsideItsEdges) {
    UiWorld w;
    w.Scene(ListScene());
    w.Step();
    auto& scroll = w.Get<eng::ScrollRect>("View");
    EXPECT_TRUE(scroll.IsIdle());
    Swipe(w, {0, -100}, {0, 200}, 4);
    EXPECT_FALSE(scroll.IsIdle());  // dragged
    Lift(w, {0, 110});
    EXPECT_FALSE(scroll.IsIdle());  // coasting
    w.Run(5);
    EXPECT_TRUE(scroll.IsIdle());
    // Moved past its edge by something else: the next frame puts it back.
    w.Object("View/Content").transform().localPosition.y = -300;
    EXPECT_FALSE(scroll.IsIdle());
    w.Step();
    EXPECT_TRUE(scroll.IsIdle());
    EXPECT_NEAR(ContentY(w), 200, 1e-3);
}

}  // namespace
}  // namespace uitest
