/*
 * Batches pointer and key input per frame and keeps a table of the fingers that are down. Pushes
 * only queue; BeginFrame swaps the queue in and replays its samples on the table, so it must run
 * once per frame before anything reads them. The coordinate mappings depend on the last screen
 * size set.
 */
#include "engine/ui/Input.h"

#include <algorithm>

namespace eng {

void Input::SetScreenSize(float width, float height) {
    // At least one pixel, so scale() stays above zero and ScreenToCanvas can divide by it.
    screenW_ = std::max(1.0f, width);
    screenH_ = std::max(1.0f, height);
}

float Input::scale() const {
    // The smaller ratio fits the whole canvas: 1280 x 1120 pixels gives min(2, 1) = 1, leaving 320
    // pixels free on each side.
    return std::min(screenW_ / kCanvasWidth, screenH_ / kCanvasHeight);
}

Vec2 Input::ScreenToCanvas(Vec2 screen) const {
    float s = scale();
    return {(screen.x - screenW_ / 2) / s, (screenH_ / 2 - screen.y) / s};
}

Vec2 Input::CanvasToScreen(Vec2 canvas) const {
    float s = scale();
    return {canvas.x * s + screenW_ / 2, screenH_ / 2 - canvas.y * s};
}

void Input::BeginFrame() {
    // Fingers that ended last frame leave the table; the others are stationary until they move.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (auto& t : touches_) {
        t.phase = Touch::Phase::Stationary;
        t.deltaCanvas = {};
    }
    frame_ = std::move(queued_);
    queued_.clear();
    frameKeys_ = std::move(queuedKeys_);
    queuedKeys_.clear();
    for (const auto& s : frame_) {
        Vec2 canvas = ScreenToCanvas(s.screen);
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == s.finger; });
        switch (s.phase) {
            case PointerSample::Phase::Down:
                if (it == touches_.end()) {
                    touches_.push_back(Touch{s.finger, s.screen, canvas, {}, Touch::Phase::Began});
                } else {
                    *it = Touch{s.finger, s.screen, canvas, {}, Touch::Phase::Began};
                }
                break;
            case PointerSample::Phase::Move:
                if (it != touches_.end()) {
                    // Several moves in one batch add up: 5 units and then 3 report 8.
                    it->deltaCanvas = it->deltaCanvas + (canvas - it->canvas);
                    it->screen = s.screen;
                    it->canvas = canvas;
                    // A finger that lands and moves in the same frame stays Began, so readers do
                    // not miss its start.
                    if (it->phase != Touch::Phase::Began) it->phase = Touch::Phase::Moved;
                }
                break;
            case PointerSample::Phase::Up:
                if (it != touches_.end()) {
                    it->screen = s.screen;
                    it->canvas = canvas;
                    it->phase = Touch::Phase::Ended;
                }
                break;
        }
    }
}

}  // namespace eng
