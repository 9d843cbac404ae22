#pragma once

#include <string>
#include <vector>

#include "engine/object/Math.h"

namespace eng {

// Raw pointer input as the front end reports it, in screen pixels (origin top-left, y down).
struct PointerSample {
    enum class Phase { Down, Move, Up };
    int finger = 0;
    Vec2 screen;
    Phase phase = Phase::Down;
};

// One finger of the touch table (for pinches and other multi-finger games).
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int fingerId = 0;
    Vec2 screen;       // pixels
    Vec2 canvas;       // canvas units
    Vec2 deltaCanvas;  // movement since the last frame, canvas units
    Phase phase = Phase::Began;
};

struct KeyEvent {
    // The right mouse button, which desktop games read as "back".
    static constexpr const char* kRightClick = "Right Click";
    // The middle mouse button and the wheel (without Ctrl, which makes the wheel a pinch).
    static constexpr const char* kMiddleClick = "Middle Click";
    static constexpr const char* kWheelUp = "Wheel Up";
    static constexpr const char* kWheelDown = "Wheel Down";

    std::string key;  // SDL key name: "Space", "Return", "Escape", "F11", "A" ... or kRightClick
    bool down = true;
    // Where the mouse was, screen pixels, for the mouse's own events; negative when unknown.
    Vec2 screen{-1, -1};

    // Escape, the phone's back key and the right mouse button: close what is open.
    bool isBack() const { return key == "Escape" || key == "AC Back" || key == kRightClick; }
};

// Collects what the front end reports between frames, then hands it to the frame in one batch.
// Maps the screen onto the 640 x 1120 canvas (origin at the centre, y up), letterboxed.
class Input {
public:
    static constexpr float kCanvasWidth = 640;
    static constexpr float kCanvasHeight = 1120;

    explicit Input(class World&) {}

    void SetScreenSize(float width, float height);
    float screenWidth() const { return screenW_; }
    float screenHeight() const { return screenH_; }
    float scale() const;  // screen pixels per canvas unit
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;

    // Front end side.
    void Push(PointerSample sample) { queued_.push_back(sample); }
    void PushKey(KeyEvent key) { queuedKeys_.push_back(std::move(key)); }

    // Frame side: moves the queue into this frame's batch and updates the touch table.
    void BeginFrame();
    const std::vector<PointerSample>& frameSamples() const { return frame_; }
    const std::vector<KeyEvent>& frameKeys() const { return frameKeys_; }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }

private:
    float screenW_ = kCanvasWidth;
    float screenH_ = kCanvasHeight;
    std::vector<PointerSample> queued_, frame_;
    std::vector<KeyEvent> queuedKeys_, frameKeys_;
    std::vector<Touch> touches_;
};

}  // namespace eng
