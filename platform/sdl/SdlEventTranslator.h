#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <utility>

#include "engine/ui/Input.h"

namespace eng {

// Turns SDL events into the engine's pointer samples and keys, in output pixels:
//  - the left mouse button is finger 0 (press, drag, release); SDL's mouse coordinates are in
//    window points, so they are scaled by output / window size (high-DPI windows);
//  - the right mouse button is the key KeyEvent::kRightClick (desktop games read it as "back");
//  - touch-screen fingers become fingers 1, 2, ... for as long as each is down;
//  - Ctrl + wheel pinches about the pointer with two made-up fingers (kPinchFingerA/B), which
//    lift once the wheel rests or Ctrl is let go;
//  - keys become KeyEvents named as SDL names them, without auto-repeat; F11 is the window's.
class SdlEventTranslator {
public:
    // Background: the window lost the focus or was minimised; Foreground: it is back (and redrawn).
    enum class Effect { None, Quit, ToggleFullscreen, Redraw, ResetTextures, Background, Foreground };

    static constexpr int kMouseFinger = 0;
    static constexpr int kPinchFingerA = 100;
    static constexpr int kPinchFingerB = 101;
    static constexpr std::uint64_t kPinchRestMs = 350;
    static constexpr float kPinchStep = 1.15f;  // finger spread per wheel notch

    void SetSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight);

    Effect Translate(const SDL_Event& event, SDL_Keymod mods, std::uint64_t nowMs, Input& input);

    // Ends an emulated pinch once the wheel has rested or Ctrl is up; call once per pump.
    void Tick(SDL_Keymod mods, std::uint64_t nowMs, Input& input);

    // Lifts every finger that is down (the window lost focus mid-drag).
    void ReleaseAll(Input& input);

    bool mouseDown() const { return mouseDown_; }
    bool pinching() const { return pinching_; }
    int touchesDown() const { return static_cast<int>(touches_.size()); }

private:
    struct Finger {
        int id;
        Vec2 at;
    };

    Vec2 FromWindow(float x, float y) const;
    Finger* FingerFor(SDL_TouchID touch, SDL_FingerID finger, bool allocate);
    void Wheel(const SDL_MouseWheelEvent& wheel, SDL_Keymod mods, std::uint64_t nowMs, Input& input);
    void EndPinch(Input& input);

    int windowW_ = 1, windowH_ = 1, outputW_ = 1, outputH_ = 1;
    bool mouseDown_ = false;
    Vec2 mouse_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, Finger> touches_;
    bool pinching_ = false;
    Vec2 pinchCentre_;
    float pinchHalf_ = 0;
    std::uint64_t lastWheelMs_ = 0;
};

}  // namespace eng
