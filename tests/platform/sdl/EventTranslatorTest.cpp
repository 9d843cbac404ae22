/*
 * Feeds hand-built SDL events to an SdlEventTranslator and checks what reaches the engine's Input:
 * pointer samples in output pixels, named keys, and the effect handed back to the caller. Events
 * go through Send with modifier keys and a clock the test moves by hand, so no window and no
 * waiting are involved. The translator remembers held fingers between events, so the order of the
 * sends matters, and samples, keys and touches are read only after BeginFrame has started a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/World.h"
#include "platform/sdl/SdlEventTranslator.h"

namespace eng {
namespace {

using Phase = PointerSample::Phase;
using Effect = SdlEventTranslator::Effect;

class EventTranslation : public testing::Test {
protected:
    // Two pixels to a point make a forgotten conversion visible: a mouse at (100, 200) must arrive
    // as (200, 400), while a finger's fractions (0.25, 0.5) become (160, 560).
    void SetUp() override {
        // A high-DPI window: 320 x 560 points drawn as 640 x 1120 pixels.
        translator_.SetSizes(320, 560, 640, 1120);
        input().SetScreenSize(640, 1120);
    }
    Input& input() { return world_.input(); }
    Effect Send(SDL_Event e, SDL_Keymod mods = KMOD_NONE) {
        return translator_.Translate(e, mods, now_, input());
    }
    // Returns a copy, so the samples of one frame stay readable after the next BeginFrame.
    std::vector<PointerSample> Frame() {
        input().BeginFrame();
        return input().frameSamples();
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
        }
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Wheel(float notches, int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = notches;
        e.wheel.y = static_cast<Sint32>(notches);
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }

    World world_;
    SdlEventTranslator translator_;
    std::uint64_t now_ = 1000;
};

// The float comparison allows a few rounding steps, needed for products such as 0.1f * 640.
void ExpectSample(const PointerSample& s, int finger, Vec2 at, Phase phase) {
    EXPECT_EQ(s.finger, finger);
    EXPECT_FLOAT_EQ(s.screen.x, at.x);
    EXPECT_FLOAT_EQ(s.screen.y, at.y);
    EXPECT_EQ(s.phase, phase);
}

TEST_F(EventTranslation, MouseIsFingerZeroInOutputPixels) {
    Send(Mouse(SDL_MOUSEMOTION, 10, 10));                      // hovering is not a touch
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));  // nor is the right button
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Send(Mouse(SDL_MOUSEMOTION, 110, 220));
    Send(Mouse(SDL_MOUSEBUTTONUP, 120, 240));
    Send(Mouse(SDL_MOUSEBUTTONUP, 120, 240));  // a second release has nothing to lift
    auto frame = Frame();
    // Of six events only the press, the drag and the first release make samples: motion counts
    // only while the left button is held.
    ASSERT_EQ(frame.size(), 3u);
    ExpectSample(frame[0], 0, {200, 400}, Phase::Down);
    ExpectSample(frame[1], 0, {220, 440}, Phase::Move);
    ExpectSample(frame[2], 0, {240, 480}, Phase::Up);

    // SDL's mouse copies of touches are left to the finger events.
    SDL_Event copy = Mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
    // SDL gives this id to mouse events it makes up from touches; taking them too would report one
    // touch twice.
    copy.button.which = SDL_TOUCH_MOUSEID;
    Send(copy);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(EventTranslation, TheRightButtonIsTheBackKeyNeverATouch) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT));  // during a left drag
    Send(Mouse(SDL_MOUSEBUTTONUP, 100, 200, SDL_BUTTON_RIGHT));
    SDL_Event copy = Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT);
    copy.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch is not a right click
    Send(copy);
    auto frame = Frame();
    // One sample, from the left press: the right button, used in mid-drag, neither moves nor lifts
    // finger 0.
    ASSERT_EQ(frame.size(), 1u);
    ExpectSample(frame[0], 0, {200, 400}, Phase::Down);
    EXPECT_TRUE(translator_.mouseDown()) << "the left button is still held";
    const auto& keys = input().frameKeys();
    // Press and release of the right button make one key event each; the touch copy adds none.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key, KeyEvent::kRightClick);
    EXPECT_TRUE(keys[0].down);
    EXPECT_TRUE(keys[0].isBack());
    EXPECT_FALSE(keys[1].down);
}

// SDL's finger ids can be large, so each is mapped to a small one from 1 up, leaving 0 to the
// mouse. Here 901 gets 1 and 902 gets 2; lifting 901 frees 1, which 903 takes while 902 keeps 2.
TEST_F(EventTranslation, TouchFingersKeepSmallReusedIds) {
    Send(Finger(SDL_FINGERDOWN, 901, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 902, 0.75f, 0.5f));
    Send(Finger(SDL_FINGERMOTION, 902, 0.5f, 0.25f));
    Send(Finger(SDL_FINGERUP, 901, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 903, 0.1f, 0.1f));    // takes the freed id 1
    Send(Finger(SDL_FINGERMOTION, 999, 0.5f, 0.5f));  // never went down: ignored
    auto frame = Frame();
    ASSERT_EQ(frame.size(), 5u);
    ExpectSample(frame[0], 1, {160, 560}, Phase::Down);
    ExpectSample(frame[1], 2, {480, 560}, Phase::Down);
    ExpectSample(frame[2], 2, {320, 280}, Phase::Move);
    ExpectSample(frame[3], 1, {160, 560}, Phase::Up);
    ExpectSample(frame[4], 1, {64, 112}, Phase::Down);
    EXPECT_EQ(input().touchCount(), 2);  // finger 1 lifted and went down again: one new touch
    EXPECT_EQ(translator_.touchesDown(), 2);
}

// Without Ctrl a wheel event is one key whatever its size, so -2 gives a single wheel-down. The
// middle button also gives one key for press and release together, unlike the right button's two.
TEST_F(EventTranslation, PlainWheelAndMiddleClickArriveAsKeysAtTheMouse) {
    Send(Wheel(1, 50, 60));
    Send(Wheel(-2, 50, 60));
    Send(Wheel(0, 50, 60));  // no turn: nothing
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 60, SDL_BUTTON_MIDDLE));
    Send(Mouse(SDL_MOUSEBUTTONUP, 50, 60, SDL_BUTTON_MIDDLE));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 60));
    auto frame = Frame();
    ASSERT_EQ(frame.size(), 1u) << "only the left press is a touch";
    const auto& keys = input().frameKeys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].key, KeyEvent::kWheelUp);
    EXPECT_EQ(keys[1].key, KeyEvent::kWheelDown);
    EXPECT_EQ(keys[2].key, KeyEvent::kMiddleClick);
    EXPECT_FALSE(keys[2].isBack());
    // Keys carry the pointer position converted as for a touch: the left press at the same (50,
    // 60) gives the values to match.
    EXPECT_FLOAT_EQ(keys[2].screen.x, frame[0].screen.x);
    EXPECT_FLOAT_EQ(keys[2].screen.y, frame[0].screen.y);
}

// Ctrl with the wheel becomes two fingers that go down on the first notch, move apart or together
// as it turns, and lift when the wheel rests or Ctrl is released.
TEST_F(EventTranslation, CtrlWheelPinchesAboutThePointer) {
    auto spread = [&]() {
        const auto& t = input().touches();
        return std::fabs(t[1].screen.x - t[0].screen.x);
    };
    EXPECT_EQ(Send(Wheel(1, 160, 280)), Effect::None);  // without Ctrl: nothing
    EXPECT_TRUE(Frame().empty());

    Send(Wheel(1, 160, 280), KMOD_LCTRL);
    auto frame = Frame();
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(frame[0].phase, Phase::Down);
    EXPECT_EQ(frame[1].phase, Phase::Down);
    ASSERT_EQ(input().touchCount(), 2);
    // Centred on the pointer, which is at (320, 560) in pixels.
    EXPECT_FLOAT_EQ((input().touches()[0].screen.x + input().touches()[1].screen.x) / 2, 320);
    EXPECT_FLOAT_EQ(input().touches()[0].screen.y, 560);
    float opened = spread();

    now_ += 100;
    Send(Wheel(2, 160, 280), KMOD_LCTRL);
    Frame();
    // A limit, not an exact size: if the fingers were 100 apart, two notches must bring them
    // beyond 120.
    EXPECT_GT(spread(), opened * 1.2f);  // wheel up: fingers apart
    float wide = spread();
    now_ += 100;
    Send(Wheel(-3, 160, 280), KMOD_LCTRL);
    Frame();
    EXPECT_LT(spread(), wide / 1.3f);  // wheel down: together

    // Still turning: the pinch holds; once the wheel rests, both fingers lift.
    translator_.Tick(KMOD_LCTRL, now_ + 100, input());
    EXPECT_TRUE(Frame().empty());
    // The last turn was at 1200, so the pinch must still hold at 1300 and end at exactly 1200 +
    // kPinchRestMs. Ctrl is passed as held in both ticks, so only the resting wheel can end it.
    translator_.Tick(KMOD_LCTRL, now_ + SdlEventTranslator::kPinchRestMs, input());
    frame = Frame();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].phase, Phase::Up);
    EXPECT_EQ(frame[1].phase, Phase::Up);
    EXPECT_FALSE(translator_.pinching());

    // Letting go of Ctrl ends a pinch at once.
    Send(Wheel(1, 160, 280), KMOD_LCTRL);
    Send(Key(SDL_KEYUP, SDLK_LCTRL));
    frame = Frame();
    // Four samples from the new pinch, as for the first one, then the two lifts from index 4 on.
    ASSERT_EQ(frame.size(), 6u);
    EXPECT_EQ(frame[4].phase, Phase::Up);
    EXPECT_EQ(input().frameKeys().size(), 1u);
}

TEST_F(EventTranslation, KeysWithoutRepeatsAndWindowEffects) {
    EXPECT_EQ(Send(Key(SDL_KEYDOWN, SDLK_RETURN)), Effect::None);
    EXPECT_EQ(Send(Key(SDL_KEYDOWN, SDLK_RETURN, true)), Effect::None);
    EXPECT_EQ(Send(Key(SDL_KEYUP, SDLK_RETURN)), Effect::None);
    EXPECT_EQ(Send(Key(SDL_KEYDOWN, SDLK_F11)), Effect::ToggleFullscreen);
    EXPECT_EQ(Send(Key(SDL_KEYUP, SDLK_F11)), Effect::None);
    input().BeginFrame();
    // Of five key events two reach Input: the repeat is dropped, and F11 is used up as an effect,
    // on its press only.
    ASSERT_EQ(input().frameKeys().size(), 2u);
    EXPECT_EQ(input().frameKeys()[0].key, "Return");
    EXPECT_TRUE(input().frameKeys()[0].down);
    EXPECT_FALSE(input().frameKeys()[1].down);

    struct Case {
        SDL_WindowEventID id;
        Effect effect;
    };
    for (const Case& c : std::vector<Case>{{SDL_WINDOWEVENT_CLOSE, Effect::Quit},
                                           {SDL_WINDOWEVENT_EXPOSED, Effect::Redraw},
                                           {SDL_WINDOWEVENT_SIZE_CHANGED, Effect::Redraw},
                                           {SDL_WINDOWEVENT_MOVED, Effect::None}}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(c.id);
        EXPECT_EQ(Send(e), c.effect) << static_cast<int>(c.id);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Send(quit), Effect::Quit);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    EXPECT_EQ(Send(reset), Effect::ResetTextures);
}

TEST_F(EventTranslation, LosingFocusLiftsEveryFinger) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    Send(Wheel(1, 10, 10), KMOD_LCTRL);
    Frame();
    ASSERT_EQ(input().touchCount(), 4);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // This event has no coordinates, so the lifts depend on the last position remembered for each
    // finger.
    Send(lost);
    auto frame = Frame();
    ASSERT_EQ(frame.size(), 4u);
    for (const auto& s : frame)
        EXPECT_EQ(s.phase, Phase::Up);
    ExpectSample(frame[0], 0, {200, 200}, Phase::Up);  // where it was, not the corner
    ExpectSample(frame[1], 1, {320, 560}, Phase::Up);
    // The lifts belong to the frame before; the count of zero is checked one frame later.
    input().BeginFrame();
    EXPECT_EQ(input().touchCount(), 0);
}

}  // namespace
}  // namespace eng
