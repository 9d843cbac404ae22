/*
 * Steps the fade components through a small scene frame by frame and compares the opacity on
 * screen with the value expected for that frame. A running fade shows its current value first and
 * moves it afterwards, so the starting opacity is visible for one frame and the bound itself is
 * not shown. Tests set a fade's fields between AddComponent and the first Step. When a fade
 * removes its object the component goes with it, so those tests watch a Ref to the object and
 * leave the component pointer alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/EngineClasses.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"
#include "ui/CountDelete.h"
#include "ui/UiClasses.h"
#include "ui/myFade.h"
#include "ui/myFadeSprite.h"
#include "ui/textmyFade.h"

namespace soramine {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

// Classes are registered before Load because the scene names its components by type. The starting
// opacities matter to the tests: Card is opaque, Picture starts at 0x80 / 255, about 0.502,
// Caption gives no alpha and counts as opaque, and Bare has nothing to fade.
struct UiWorld {
    eng::TestWorld t;
    UiWorld() {
        eng::RegisterEngineClasses(t->classes());
        RegisterUiClasses(t->classes());
        t.Load(R"({"objects": [
          {"name": "Card", "size": [100, 100], "components": [{"type": "Image", "color": "#336699ff"}]},
          {"name": "Picture", "components": [{"type": "SpriteRenderer", "color": "#ffffff80"}]},
          {"name": "Caption", "size": [200, 40], "components": [{"type": "Text", "text": "x", "color": "#000000"}]},
          {"name": "Bare"}
        ]})");
    }
    eng::GameObject& Object(const char* path) { return t.Object(path); }
    float ImageAlpha(const char* path) { return t.Get<eng::Image>(path).color().a; }
};

// The opacity shown on each frame until the fade ends (at most `limit` frames).
template <class Read>
std::vector<float> Shown(UiWorld& w, Read read, const bool& ended, int limit = 200) {
    // The flag is taken by reference so that the loop sees the component change it during Step. It
    // must outlive the loop, which rules out fades that destroy their object.
    std::vector<float> alphas;
    for (int i = 0; i < limit && !ended; ++i) {
        w.t.Step();
        alphas.push_back(read());
    }
    return alphas;
}

TEST(FadeTest, FadeInShowsEachStepAndStopsBeforeTheBound) {
    UiWorld w;
    // Card loads opaque, so it is made clear first to give the fade in its full way to go.
    w.t.Get<eng::Image>("Card").SetAlpha(0);
    auto* fade = w.Object("Card").AddComponent<myFade>();
    fade->isFadeIn = true;
    fade->speed = 0.3f;
    int fadedIn = 0, fadedOut = 0;
    fade->onCompleteFadeIn = [&] { ++fadedIn; };
    fade->onCompleteFadeOut = [&] { ++fadedOut; };

    std::vector<float> shown = Shown(
        w, [&] { return w.ImageAlpha("Card"); }, fade->ismyFadeEnd);
    EXPECT_THAT(shown, Pointwise(FloatNear(1e-5f), std::vector<float>{0, 0.3f, 0.6f, 0.9f}));
    // Ten more frames show that an ended fade leaves the picture alone and does not call back
    // again. With a speed of 0.3 the next value would be 1.2, past the bound, so 0.9 is the last
    // one shown.
    w.t.Step(10);
    EXPECT_FLOAT_EQ(w.ImageAlpha("Card"), 0.9f);
    EXPECT_EQ(fadedIn, 1);
    EXPECT_EQ(fadedOut, 0);
    // The colour itself is kept; without fadechain alfa goes back to the far end.
    eng::Color c = w.t.Get<eng::Image>("Card").color();
    EXPECT_FLOAT_EQ(c.b, 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(fade->alfa, 0);
}

TEST(FadeTest, FadeOutWithRemovalCallsBackJustBeforeTheObjectGoes) {
    UiWorld w;
    auto* fade = w.Object("Card").AddComponent<myFade>();
    fade->isFadeOut = true;
    fade->isFinishDestroy = true;
    fade->speed = 0.05f;
    fade->fadechain = true;
    int calls = 0;
    bool presentAtCallback = false;
    // The Ref turns false once the object is gone, which makes it usable both as the loop's
    // condition and inside the callback.
    eng::Ref<eng::GameObject> card(&w.Object("Card"));
    fade->onCompleteFadeOut = [&] {
        ++calls;
        presentAtCallback = static_cast<bool>(card);
    };
    int frames = 0;
    while (card && frames < 100) {
        w.t.Step();
        ++frames;
    }
    EXPECT_FALSE(card);
    // From 1 down in steps of 0.05 takes 20 frames. The tolerance of one allows for rounding, as
    // 0.05 has no exact float value and the error adds up.
    EXPECT_NEAR(frames, 20, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(presentAtCallback);
}

TEST(FadeTest, NeitherDirectionOnlyCountsTime) {
    UiWorld w;
    auto* fade = w.Object("Card").AddComponent<myFade>();
    w.t.Run(1);
    EXPECT_FALSE(fade->ismyFadeEnd);
    EXPECT_FLOAT_EQ(w.ImageAlpha("Card"), 1);
    // The tolerance is one frame at 60 frames a second.
    EXPECT_NEAR(fade->addTime, 1.0f, 1.0f / 60);
}

TEST(FadeTest, TimeoutIsLoggedOnceWhileAFadeRuns) {
    UiWorld w;
    auto* fade = w.Object("Card").AddComponent<myFade>();
    fade->isFadeOut = true;
    // 1000 frames are needed at this speed, over 16 s, so the fade is still running at both
    // checks, 2.9 s and 4.9 s.
    fade->speed = 0.001f;  // far slower than the 3 s timeout
    w.t.Run(2.9);
    EXPECT_FALSE(w.t.Logged("タイムアウト"));
    w.t.Run(2);
    int lines = 0;
    // Counts the lines equal to the message, which means "timeout". Logged alone could not tell
    // one line from one on each frame.
    for (auto& line : w.t.logLines())
        lines += line == "タイムアウト";
    EXPECT_EQ(lines, 1);
}

TEST(FadeTest, PictureAndTextFades) {
    UiWorld w;
    auto* sprite = w.Object("Picture").AddComponent<myFadeSprite>();
    sprite->isFadeOut = true;  // from 0.5 at the fixed 0.01 a frame
    auto* text = w.Object("Caption").AddComponent<textmyFade>();
    text->isFadeOut = true;
    text->isFinishDestroy = true;
    text->speed = 0.25f;
    eng::Ref<eng::GameObject> caption(&w.Object("Caption"));

    w.t.Step();
    EXPECT_NEAR(w.t.Get<eng::SpriteRenderer>("Picture").color().a, 0x80 / 255.0f, 1e-4);
    EXPECT_FLOAT_EQ(w.t.Get<eng::Text>("Caption").color().a, 1);
    w.t.Step();
    EXPECT_NEAR(w.t.Get<eng::SpriteRenderer>("Picture").color().a, 0x80 / 255.0f - 0.01f, 1e-4);
    EXPECT_FLOAT_EQ(w.t.Get<eng::Text>("Caption").color().a, 0.75f);
    // The caption shows 1, 0.75, 0.5 and 0.25 on its four frames, so it is gone by the fifth step.
    w.t.Step(3);
    EXPECT_FALSE(caption);

    // Starts at 5 for the steps already made: one, one and three. From 0.502 at 0.01 a frame, the
    // picture's last value above zero is about 0.002, on frame 51.
    int frames = 5;
    while (!sprite->ismyFadeEnd && frames < 200) {
        w.t.Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 51, 1);
    EXPECT_LT(w.t.Get<eng::SpriteRenderer>("Picture").color().a, 0.011f);
    // Without removal the picture stays, and alfa is reset.
    EXPECT_FLOAT_EQ(sprite->alfa, 1);
}

TEST(FadeTest, AFadeWithoutItsTargetEndsQuietly) {
    UiWorld w;
    auto* fade = w.Object("Bare").AddComponent<myFade>();
    fade->isFadeIn = true;
    bool called = false;
    fade->onCompleteFadeIn = [&] { called = true; };
    // Picture has a SpriteRenderer, which this component does not fade, so it counts as having no
    // target, just like Bare.
    auto* gone = w.Object("Picture").AddComponent<myFade>();  // a picture, not an image
    gone->isFadeOut = true;
    gone->isFinishDestroy = true;
    eng::Ref<eng::GameObject> picture(&w.Object("Picture"));
    w.t.Step(2);
    EXPECT_TRUE(fade->ismyFadeEnd);
    EXPECT_FALSE(called);
    // A fade that was to remove its object still does.
    EXPECT_FALSE(picture);
    EXPECT_TRUE(w.t.Logged("myFade: Bare has no image to fade"));
}

TEST(CountDeleteTest, StartsFadingAfterFiveSecondsThenRemovesTheObject) {
    UiWorld w;
    w.Object("Card").AddComponent<CountDelete>();
    eng::Ref<eng::GameObject> card(&w.Object("Card"));
    w.t.Run(4.9);
    EXPECT_EQ(w.Object("Card").GetComponent<myFade>(), nullptr);
    EXPECT_FLOAT_EQ(w.ImageAlpha("Card"), 1);
    w.t.Run(0.2);
    ASSERT_NE(w.Object("Card").GetComponent<myFade>(), nullptr);
    EXPECT_TRUE(w.Object("Card").GetComponent<CountDelete>()->istimeout);
    // The fade began about 6 frames ago, at 5 s, so the two checks fall at roughly 56 and 116
    // frames into it: first half gone but still present, then removed.
    w.t.Step(50);
    EXPECT_TRUE(card);
    EXPECT_LT(w.ImageAlpha("Card"), 0.6f);
    w.t.Step(60);
    EXPECT_FALSE(card);
}

}  // namespace
}  // namespace soramine
