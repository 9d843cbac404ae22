/*
 * Keeps track of the pointers that are down (mouse button, touches and a made-up pinch) and feeds
 * Input matching Down, Move and Up samples. Translate takes one event: samples and keys go
 * straight to Input, while the returned Effect tells the window what it has to do itself. SetSizes
 * must come first, because positions are scaled with the sizes it stores. Tick is needed besides
 * the events since a wheel coming to rest sends none, and ReleaseAll lifts whatever is still held.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

void Push(Input& input, int finger, Vec2 at, PointerSample::Phase phase) {
    input.Push(PointerSample{finger, at, phase});
}

}  // namespace

void SdlEventTranslator::SetSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
    // At least 1, because FromWindow divides by the window size and a window without area may
    // report 0.
    windowW_ = std::max(1, windowWidth);
    windowH_ = std::max(1, windowHeight);
    outputW_ = std::max(1, outputWidth);
    outputH_ = std::max(1, outputHeight);
}

Vec2 SdlEventTranslator::FromWindow(float x, float y) const {
    // In a window 800 wide with an output of 1600, x = 100 becomes 200.
    return {x * static_cast<float>(outputW_) / static_cast<float>(windowW_),
            y * static_cast<float>(outputH_) / static_cast<float>(windowH_)};
}

SdlEventTranslator::Finger* SdlEventTranslator::FingerFor(SDL_TouchID touch, SDL_FingerID finger,
                                                          bool allocate) {
    // The device is part of the key, so equal finger ids on two touch devices stay apart. The
    // returned pointer refers into the map and holds until that entry is erased.
    auto key = std::make_pair(touch, finger);
    if (auto it = touches_.find(key); it != touches_.end()) return &it->second;
    if (!allocate) return nullptr;
    // The lowest free number, so ids stay small and get reused, as on a phone.
    int id = 1;
    // With fingers 1 and 3 down, the next one gets 2.
    while (std::any_of(touches_.begin(), touches_.end(), [id](const auto& e) { return e.second.id == id; }))
        ++id;
    return &touches_.emplace(key, Finger{id, {}}).first->second;
}

SdlEventTranslator::Effect SdlEventTranslator::Translate(const SDL_Event& event, SDL_Keymod mods,
                                                         std::uint64_t nowMs, Input& input) {
    switch (event.type) {
        case SDL_QUIT:
            return Effect::Quit;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return Effect::Quit;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Releases that happen while another window has the focus may not reach this
                    // one, so the pointers are lifted now; otherwise a drag could stay stuck.
                    ReleaseAll(input);
                    return Effect::Background;
                case SDL_WINDOWEVENT_MINIMIZED:
                    return Effect::Background;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    return Effect::Foreground;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    return Effect::Redraw;
                default:
                    return Effect::None;
            }
        case SDL_RENDER_TARGETS_RESET:
            return Effect::Redraw;
        // A device reset loses the textures themselves, whereas a target reset loses just what was
        // drawn into them, so the two need different effects.
        case SDL_RENDER_DEVICE_RESET:
            return Effect::ResetTextures;

        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as finger events; SDL's mouse copies of them would double them.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            if (event.button.button == SDL_BUTTON_RIGHT) {
                input.PushKey(KeyEvent{KeyEvent::kRightClick, true});
                break;
            }
            // The middle button sends a press and no release; its button-up is dropped by the
            // left-button test further down.
            if (event.button.button == SDL_BUTTON_MIDDLE) {
                const Vec2 at =
                    FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                input.PushKey(KeyEvent{KeyEvent::kMiddleClick, true, at});
                break;
            }
            if (event.button.button != SDL_BUTTON_LEFT) break;
            mouse_ = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // A second press without a release between them sends no second Down.
            if (!mouseDown_) {
                mouseDown_ = true;
                Push(input, kMouseFinger, mouse_, PointerSample::Phase::Down);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // Followed even while the button is up, because with older SDL versions the wheel
            // takes its position from here.
            mouse_ = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            if (mouseDown_) Push(input, kMouseFinger, mouse_, PointerSample::Phase::Move);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            if (event.button.button == SDL_BUTTON_RIGHT) {
                input.PushKey(KeyEvent{KeyEvent::kRightClick, false});
                break;
            }
            if (event.button.button != SDL_BUTTON_LEFT) break;
            mouse_ = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // After ReleaseAll has lifted the mouse, the real button-up finds nothing held and
            // sends no second Up.
            if (mouseDown_) {
                mouseDown_ = false;
                Push(input, kMouseFinger, mouse_, PointerSample::Phase::Up);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) Wheel(event.wheel, mods, nowMs, input);
            break;

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto& f = event.tfinger;
            // Touch coordinates are 0..1 across the window, whatever its pixel density.
            Vec2 at{f.x * static_cast<float>(outputW_), f.y * static_cast<float>(outputH_)};
            // Only a finger going down may claim a number. Motion from a finger that ReleaseAll
            // has already lifted finds no entry and is ignored.
            Finger* finger = FingerFor(f.touchId, f.fingerId, event.type == SDL_FINGERDOWN);
            if (finger == nullptr) break;  // a finger that went down before we were watching
            // Remembered so that ReleaseAll can lift the finger where it was last seen.
            finger->at = at;
            if (event.type == SDL_FINGERDOWN) {
                Push(input, finger->id, at, PointerSample::Phase::Down);
            } else if (event.type == SDL_FINGERMOTION) {
                Push(input, finger->id, at, PointerSample::Phase::Move);
            } else {
                Push(input, finger->id, at, PointerSample::Phase::Up);
                // Erased after the Up has been sent, because `finger` points into this entry. Its
                // number is free again from here on.
                touches_.erase({f.touchId, f.fingerId});
            }
            break;
        }

        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0) break;
            bool down = event.type == SDL_KEYDOWN;
            SDL_Keycode sym = event.key.keysym.sym;
            // Press and release are both kept from the game.
            if (sym == SDLK_F11) return down ? Effect::ToggleFullscreen : Effect::None;
            // Letting go of Ctrl lifts the pinch at once, before Input sees the key's own release.
            if (!down && (sym == SDLK_LCTRL || sym == SDLK_RCTRL) && pinching_) EndPinch(input);
            const char* name = SDL_GetKeyName(sym);
            // SDL gives an empty name for keys it does not know, and those are dropped.
            if (name != nullptr && name[0] != '\0') input.PushKey(KeyEvent{name, down});
            break;
        }
        default:
            break;
    }
    return Effect::None;
}

// The spread is multiplied by 1.15 to the power of the notches, so equal turns up and down cancel
// out: 100 goes to 115 and back to 100, unless a limit cuts it off.
void SdlEventTranslator::Wheel(const SDL_MouseWheelEvent& wheel, SDL_Keymod mods, std::uint64_t nowMs,
                               Input& input) {
    // The precise value keeps the fractions of smooth wheels and touchpads; the whole count steps
    // in when it is zero.
    float notches = wheel.preciseY != 0 ? wheel.preciseY : static_cast<float>(wheel.y);
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    if ((mods & KMOD_CTRL) == 0) {
        // Comes before the zero test, so that even a wheel event without vertical movement ends a
        // pinch once Ctrl is up.
        if (pinching_) EndPinch(input);
        // A plain wheel scrolls the history; one event a turn, at the mouse.
        if (notches == 0) return;
#if SDL_VERSION_ATLEAST(2, 26, 0)
        const Vec2 at = FromWindow(static_cast<float>(wheel.mouseX), static_cast<float>(wheel.mouseY));
#else
        const Vec2 at = mouse_;
#endif
        input.PushKey(KeyEvent{notches > 0 ? KeyEvent::kWheelUp : KeyEvent::kWheelDown, true, at});
        return;
    }
    if (notches == 0) return;
    // Each notch starts the rest period again.
    lastWheelMs_ = nowMs;
    if (!pinching_) {
        pinching_ = true;
#if SDL_VERSION_ATLEAST(2, 26, 0)
        pinchCentre_ = FromWindow(static_cast<float>(wheel.mouseX), static_cast<float>(wheel.mouseY));
#else
        pinchCentre_ = mouse_;
#endif
        // The fingers go down at the starting spread and move in the same call, so the first notch
        // already zooms. With an output 1000 high they start 50 from the centre, and one notch up
        // moves them to 57.5.
        pinchHalf_ = 0.05f * static_cast<float>(outputH_);
        Push(input, kPinchFingerA, pinchCentre_ - Vec2{pinchHalf_, 0}, PointerSample::Phase::Down);
        Push(input, kPinchFingerB, pinchCentre_ + Vec2{pinchHalf_, 0}, PointerSample::Phase::Down);
    }
    // Wheel up spreads the fingers (zoom in), down brings them together.
    pinchHalf_ = std::clamp(pinchHalf_ * std::pow(kPinchStep, notches), 4.0f, static_cast<float>(outputH_));
    Push(input, kPinchFingerA, pinchCentre_ - Vec2{pinchHalf_, 0}, PointerSample::Phase::Move);
    Push(input, kPinchFingerB, pinchCentre_ + Vec2{pinchHalf_, 0}, PointerSample::Phase::Move);
}

void SdlEventTranslator::EndPinch(Input& input) {
    // Without a pinch this does nothing, so ReleaseAll can call it unasked. The Ups use the centre
    // and spread of the last Move.
    if (!pinching_) return;
    pinching_ = false;
    Push(input, kPinchFingerA, pinchCentre_ - Vec2{pinchHalf_, 0}, PointerSample::Phase::Up);
    Push(input, kPinchFingerB, pinchCentre_ + Vec2{pinchHalf_, 0}, PointerSample::Phase::Up);
}

void SdlEventTranslator::Tick(SDL_Keymod mods, std::uint64_t nowMs, Input& input) {
    // With the last notch at 1000 ms the pinch ends at 1350 ms. `nowMs` must come from the same
    // clock as in Translate and not run backwards: the difference is unsigned and would wrap to a
    // huge value.
    if (pinching_ && ((mods & KMOD_CTRL) == 0 || nowMs - lastWheelMs_ >= kPinchRestMs)) EndPinch(input);
}

void SdlEventTranslator::ReleaseAll(Input& input) {
    if (mouseDown_) {
        mouseDown_ = false;
        Push(input, kMouseFinger, mouse_, PointerSample::Phase::Up);
    }
    for (const auto& [key, finger] : touches_)
        Push(input, finger.id, finger.at, PointerSample::Phase::Up);
    // Cleared after the loop that reads it; later events of these fingers then find no entry.
    touches_.clear();
    EndPinch(input);
}

}  // namespace eng
