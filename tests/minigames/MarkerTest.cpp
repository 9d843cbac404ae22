// The tutorial markers: the idle cycle of the hand markers, the marker hands' motions and the
// pinch input.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "minigames/markers/Pinchi.h"
#include "minigames/markers/TutolialMakerController.h"
#include "minigames/markers/TutolialMakerPinchiController.h"
#include "minigames/markers/makePinchi.h"
#include "minigames/markers/makerRotate.h"
#include "tests/stages/support/StageWorld.h"
#include "ui/myFade.h"

namespace soramine::stagetest {
namespace {

// Drives the tutorial markers and the pinch input through simulated frames and checks what they do
// to colour, position and scale. The idle markers are told of player activity by setting their
// public flags directly, then followed through waiting, fading in, staying and fading out. The
// moving hands are compared with positions worked out from elapsed time, and the pinch input is
// fed one or two simulated fingers. Each test loads its own small scene and depends on exact frame
// counts, so extra steps can shift the moments being checked.
constexpr const char* kMarkerScene = R"({"objects": [
  {"name": "Marker", "size": [200, 200],
   "components": [{"type": "Image", "color": [1, 1, 1, 0]}, {"type": "TutolialMakerController"}]},
  {"name": "Pinch", "components": [{"type": "TutolialMakerPinchiController"}], "children": [
    {"name": "maker1", "size": [180, 180], "components": [{"type": "Image", "color": [1, 1, 1, 0]}]},
    {"name": "maker2", "size": [180, 180], "components": [{"type": "Image", "color": [1, 1, 1, 0]}]}]}
]})";

struct Markers {
    StageWorld w;
    Markers() {
        w.t.Load(kMarkerScene);
        w.t.Step();
    }
    TutolialMakerController& marker() { return w.t.Get<TutolialMakerController>("Marker"); }
    float alpha(const char* path = "Marker") { return w.t.Get<eng::Image>(path).color().a; }
    // Takes the presence of a myFade component as the sign of a running fade; the component is
    // gone again once the fade has finished.
    bool fading(const char* path = "Marker") { return w.t.Object(path).GetComponent<myFade>() != nullptr; }
};

TEST(TutorialMarker, FadesInAfterThreeIdleSecondsAndStays) {
    Markers m;
    // The scene leaves this field unset, so the controller must have filled in its own object.
    EXPECT_EQ(m.marker().tutorialmaker.get(), &m.w.t.Object("Marker"));
    // The checks at 2.9 s and 3.1 s bracket the three-second idle limit.
    m.w.t.Run(2.9);
    EXPECT_FALSE(m.fading());
    EXPECT_FLOAT_EQ(m.alpha(), 0);
    m.w.t.Run(0.2);
    EXPECT_TRUE(m.fading());
    EXPECT_TRUE(m.marker().isFadeInflg);
    m.w.t.Run(2.0);
    EXPECT_TRUE(m.marker().isFadeInEndflg);
    EXPECT_FALSE(m.fading());
    EXPECT_GT(m.alpha(), 0.97f);
    m.w.t.Run(5.0);
    EXPECT_GT(m.alpha(), 0.97f);
}

TEST(TutorialMarker, APlayerWhoKeepsDraggingNeverSeesIt) {
    Markers m;
    for (int i = 0; i < 600; ++i) {
        // Set again before each step, so that each of the 600 frames sees a drag. At 60 frames a
        // second that is 10 s, well past the idle limit.
        m.marker().isDrag = true;
        m.w.t.Step();
    }
    EXPECT_FALSE(m.fading());
    EXPECT_FLOAT_EQ(m.alpha(), 0);
    m.marker().isDrag = false;
    // The idle count begins when dragging stops: a further 2.9 s is too short, and 3.1 s is
    // enough.
    m.w.t.Run(2.9);
    EXPECT_FALSE(m.fading());
    m.w.t.Run(0.2);
    EXPECT_TRUE(m.fading());
}

TEST(TutorialMarker, ADragFadesItOutAndTheCycleStartsAgain) {
    Markers m;
    m.w.t.Run(5.0);
    ASSERT_TRUE(m.marker().isFadeInEndflg);
    m.marker().isDrag = true;
    m.w.t.Step();
    EXPECT_TRUE(m.marker().isFadeOutflg);
    m.w.t.Run(2.0);
    EXPECT_LT(m.alpha(), 0.02f);
    // With all five flags cleared, the next cycle starts from the same state as the first and
    // again needs the full three seconds.
    EXPECT_FALSE(m.marker().istimeoutFlg || m.marker().isFadeInflg || m.marker().isFadeInEndflg ||
                 m.marker().isFadeOutflg || m.marker().isFadeOutEndflg);
    m.marker().isDrag = false;
    m.w.t.Run(2.9);
    EXPECT_FALSE(m.fading());
    m.w.t.Run(2.2);
    EXPECT_GT(m.alpha(), 0.97f);
}

TEST(TutorialMarker, ADragDuringTheFadeInLetsItFinishThenFadesOut) {
    Markers m;
    // Half a second into the fade-in, so the drag arrives while the alpha is still rising.
    m.w.t.Run(3.5);
    ASSERT_TRUE(m.marker().isFadeInflg);
    const float before = m.alpha();
    m.marker().isDrag = true;
    m.w.t.Run(0.5);
    EXPECT_TRUE(m.marker().isFadeInflg);
    EXPECT_GT(m.alpha(), before);
    // Fade-in done at about 4.7 s, the fade-out follows at once.
    m.w.t.Run(1.0);
    EXPECT_TRUE(m.marker().isFadeOutflg);
    m.w.t.Run(2.0);
    EXPECT_LT(m.alpha(), 0.02f);
}

TEST(TutorialMarker, ThePinchMarkerFadesBothHandsTogether) {
    Markers m;
    // This controller finds its two hands among its children and listens to isPinchi where the
    // single marker uses isDrag.
    auto& pinch = m.w.t.Get<TutolialMakerPinchiController>("Pinch");
    EXPECT_EQ(pinch.maker1.get(), &m.w.t.Object("Pinch/maker1"));
    m.w.t.Run(5.2);
    EXPECT_GT(m.alpha("Pinch/maker1"), 0.97f);
    EXPECT_GT(m.alpha("Pinch/maker2"), 0.97f);
    pinch.isPinchi = true;
    m.w.t.Run(2.0);
    EXPECT_LT(m.alpha("Pinch/maker1"), 0.02f);
    EXPECT_LT(m.alpha("Pinch/maker2"), 0.02f);
}

class MakePinchiTest : public ::testing::TestWithParam<bool> {};

TEST_P(MakePinchiTest, SlidesDiagonallyAndStartsOverFromWhereItStood) {
    const bool reverse = GetParam();
    StageWorld w;
    w.t.Load(std::string(R"({"objects": [{"name": "hand", "position": [10, 20],
        "components": [{"type": "makePinchi", "isReverse": )") +
             (reverse ? "true" : "false") + "}]}]}");
    const eng::Vec2 from{10, 20};
    // The two directions are not mirror images: forward moves by (65, 45) from (10, 20), reverse
    // by (-75, -57).
    const eng::Vec2 to = reverse ? eng::Vec2{-65, -37} : eng::Vec2{75, 65};
    auto at = [&] { return w.t.Object("hand").transform().localPosition.xy(); };
    w.t.Step();
    // Still inside the start delay, so the hand must not have moved at all.
    w.t.Run(0.25);
    EXPECT_EQ(at(), from);
    w.t.Step(61);  // a frame before the end of the 0.3 s delay and the first 1 s pass
    EXPECT_NEAR(at().x, to.x, 0.5f);
    EXPECT_NEAR(at().y, to.y, 0.5f);
    w.t.Step(3);  // the next pass starts over from where it stood
    // Asks only which end is nearer, since the exact position early in the second pass does not
    // matter here.
    EXPECT_LT((at() - from).Length(), (at() - to).Length());
}

INSTANTIATE_TEST_SUITE_P(Directions, MakePinchiTest, ::testing::Bool());

class MakerRotateTest : public ::testing::TestWithParam<bool> {};

TEST_P(MakerRotateTest, RunsAlongACircleByTheAppsClock) {
    const bool reverse = GetParam();
    StageWorld w;
    // Running the clock before the load separates the two possible phases: a motion timed from the
    // marker's start would miss the expected points by 0.7 s.
    w.t.Run(0.7);  // the phase follows the running time, not the marker's start
    w.t.Load(std::string(R"({"objects": [{"name": "hand", "position": [30, -40],
        "components": [{"type": "makerRotate", "isReverse": )") +
             (reverse ? "true" : "false") + "}]}]}");
    // The steps add up, so the hand is checked after 1, 18 and 58 frames.
    for (int frames : {1, 17, 40}) {
        w.t.Step(frames);
        const double t = w.world().clock().time();
        // The circle has radius 200 around the starting position (30, -40). At t = 0.7, sin(1.4)
        // is about 0.985 and cos(1.4) about 0.170, giving roughly (227, -6); reverse flips only
        // the vertical part, giving (227, -74).
        const float x = 30 + static_cast<float>(std::sin(2 * t) * 200);
        const float y = -40 + static_cast<float>(std::cos(2 * t) * 200) * (reverse ? -1 : 1);
        const eng::Vec3 at = w.t.Object("hand").transform().localPosition;
        EXPECT_NEAR(at.x, x, 1e-3f) << frames;
        EXPECT_NEAR(at.y, y, 1e-3f) << frames;
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, MakerRotateTest, ::testing::Bool());

// The start scale of 2 shows that v multiplies the object's own scale; with a start scale of 1,
// overwriting it would look the same.
constexpr const char* kPinchScene = R"({"objects": [
  {"name": "Finder", "scale": [2, 2, 1]},
  {"name": "Input", "components": [{"type": "Pinchi", "obj": "Finder"}]}
]})";

struct PinchCase {
    float from, to;  // finger distance, canvas units (one pixel each)
    float factor;    // expected v afterwards; negative: 1 + (to - from) / diagonal
};

class PinchiTest : public ::testing::TestWithParam<PinchCase> {};

TEST_P(PinchiTest, ScalesByTheChangeOverTheScreenDiagonalWithinBounds) {
    const PinchCase& c = GetParam();
    StageWorld w;
    w.t.Load(kPinchScene);
    w.t.Step();
    Pinchi& pinch = w.t.Get<Pinchi>("Input");
    const float diag = std::sqrt(640.0f * 640.0f + 1120.0f * 1120.0f);
    EXPECT_NEAR(pinch.diag, diag, 1e-3f);
    // The diagonal is about 1290, so 100 to 400 gives 1 + 300 / 1290, about 1.233, and a scale of
    // about 2.465. From 1000 to 10 the formula would give 0.233, which is held at 0.4; from 10 to
    // 2000 it would give 2.54, held at 2.
    const float expected = c.factor < 0 ? 1 + (c.to - c.from) / diag : c.factor;

    w.t.Pinch({0, 0}, c.from, c.to, 10);
    EXPECT_NEAR(pinch.v, expected, 1e-4f);
    EXPECT_NEAR(w.t.Object("Finder").transform().localScale.x, 2 * expected, 1e-3f);
    EXPECT_NEAR(w.t.Object("Finder").transform().localScale.y, 2 * expected, 1e-3f);
    w.t.Step();
    EXPECT_FALSE(pinch.isPinchi);
}

INSTANTIATE_TEST_SUITE_P(Cases, PinchiTest,
                         ::testing::Values(PinchCase{100, 400, -1}, PinchCase{400, 150, -1},
                                           PinchCase{1000, 10, 0.4f},  // in past the bound
                                           PinchCase{10, 2000, 2.0f}),
                         [](const auto& param) {
                             // The cast drops the decimals, because a test name may not contain a
                             // point.
                             return std::to_string(static_cast<int>(param.param.from)) + "_to_" +
                                    std::to_string(static_cast<int>(param.param.to));
                         });

TEST(Pinchi, OneFingerIsNoPinchAndLeavesTheScale) {
    StageWorld w;
    w.t.Load(kPinchScene);
    w.t.Step();
    w.t.Press({0, 0});
    w.t.Step();
    // A long move by a lone finger must leave the scale at its starting value of 2.
    w.t.MoveTo({200, 100});
    w.t.Step();
    EXPECT_FALSE(w.t.Get<Pinchi>("Input").isPinchi);
    EXPECT_FLOAT_EQ(w.t.Object("Finder").transform().localScale.x, 2);
}

TEST(Pinchi, ASecondFingerLandingResetsTheReferenceDistance) {
    StageWorld w;
    w.t.Load(kPinchScene);
    w.t.Step();
    Pinchi& pinch = w.t.Get<Pinchi>("Input");
    w.t.Press({-50, 0}, 0);
    w.t.Step();
    // The first finger travels 50 units while alone; none of this may show up in v when the second
    // one lands.
    w.t.MoveTo({-100, 0}, 0);
    w.t.Step();
    w.t.Press({200, 0}, 1);  // 300 apart
    w.t.Step();
    EXPECT_FALSE(pinch.isPinchi);
    EXPECT_FLOAT_EQ(pinch.v, 1);
    w.t.MoveTo({220, 0}, 1);  // 320 apart: only the 20 since the landing count
    w.t.Step();
    EXPECT_TRUE(pinch.isPinchi);
    // The change is 320 - 300 = 20, so v is about 1.0155.
    EXPECT_NEAR(pinch.v, 1 + 20 / pinch.diag, 1e-5f);
    // A frame without movement checks that the reference distance moves on with each frame;
    // measuring from the landing again would add the 20 a second time.
    w.t.Step();  // both held still: still a pinch, nothing added
    EXPECT_TRUE(pinch.isPinchi);
    EXPECT_NEAR(pinch.v, 1 + 20 / pinch.diag, 1e-5f);
}

}  // namespace
}  // namespace soramine::stagetest
