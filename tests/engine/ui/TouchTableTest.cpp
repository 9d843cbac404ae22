/*
 * Checks what a component reads from the touch table on each frame of a two-finger pinch: ids,
 * phases and positions. TouchLog stores the table in its own vector at every Update, so the test
 * can compare frames after the pinch is over.
 */
#include <gtest/gtest.h>

#include "engine/ui/Input.h"
#include "tests/support/TestWorld.h"

namespace {

using Phase = eng::Touch::Phase;

// Reads the touch table every frame, as a pinch component does.
class TouchLog : public eng::Component {
    ENG_COMPONENT(TouchLog)
public:
    struct Frame {
        std::vector<eng::Touch> touches;
    };
    std::vector<Frame> frames;
    void Update(float) override { frames.push_back({world().input().touches()}); }
};

TEST(TouchTable, TwoFingersOfAPinch) {
    eng::TestWorld t;
    auto& log = *t->CreateObject("Log").AddComponent<TouchLog>();
    t.Step();
    // Drops what the step above logged, so that index 0 is the frame in which the first finger
    // lands.
    log.frames.clear();
    t.Pinch({0, 0}, 100, 300, 2);  // 5 frames: land, land, move, move, lift
    ASSERT_EQ(log.frames.size(), 5u);

    auto phases = [&](std::size_t frame) {
        std::vector<std::pair<int, Phase>> out;
        for (auto& touch : log.frames[frame].touches)
            out.emplace_back(touch.fingerId, touch.phase);
        return out;
    };
    using P = std::vector<std::pair<int, Phase>>;
    EXPECT_EQ(phases(0), (P{{0, Phase::Began}}));
    EXPECT_EQ(phases(1), (P{{0, Phase::Stationary}, {1, Phase::Began}}));
    EXPECT_EQ(phases(2), (P{{0, Phase::Moved}, {1, Phase::Moved}}));
    EXPECT_EQ(phases(3), (P{{0, Phase::Moved}, {1, Phase::Moved}}));
    EXPECT_EQ(phases(4), (P{{0, Phase::Ended}, {1, Phase::Ended}}));

    auto& moved = log.frames[2].touches;
    // The spread grows from 100 to 300 in two moves: the first makes it 200, each finger going 50
    // outwards.
    EXPECT_FLOAT_EQ(moved[1].canvas.x - moved[0].canvas.x, 200);
    EXPECT_FLOAT_EQ(moved[0].deltaCanvas.x, -50);
    EXPECT_FLOAT_EQ(moved[1].deltaCanvas.x, 50);
    // Screen pixels are the canvas turned y-down about the top-left corner.
    EXPECT_FLOAT_EQ(moved[1].screen.x, 320 + 100);
    EXPECT_FLOAT_EQ(moved[1].screen.y, 560);

    // Ended entries last a single frame; the next one finds the table empty.
    t.Step();
    EXPECT_TRUE(log.frames.back().touches.empty());
}

}  // namespace
