/*
 * Turns the first touch into a growing polyline. Every frame Update refreshes pos from that touch
 * and, if the exact point is not stored yet, appends it to rendererPositions and to the renderer
 * under the same index. Start has to find the renderer first; without one, Update does nothing.
 */
#include "minigames/clock/Line.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/LineRenderer.h"

namespace soramine {

void Line::Start() {
    line_ = gameObject().GetComponent<eng::LineRenderer>();
    if (!line_) return;
    line_->SetWidth(kWidth);
    line_->SetColor(eng::Color::Parse("#ffffff").value_or(eng::kWhite));
    rendererPositions.clear();
    pos = startPos = {};
}

eng::Vec2 Line::ToWorld(eng::Vec2 screen) const {
    if (const eng::Camera* camera = eng::Camera::Main(world())) return camera->ScreenToWorldPoint(screen);
    return world().input().ScreenToCanvas(screen);
}

void Line::Update(float /*dt*/) {
    if (!line_) return;
    const auto& touches = world().input().touches();
    if (!touches.empty()) {
        const eng::Touch& touch = touches.front();
        if (touch.phase == eng::Touch::Phase::Began) {
            startPos = ToWorld(touch.screen);
            line_->SetPosition(0, startPos);
        } else if (touch.phase != eng::Touch::Phase::Ended) {
            // A press leaves pos alone, so the pressed spot becomes point 0 only; appending starts
            // with the finger's next phase.
            pos = ToWorld(touch.screen);
        }
    }
    // The first frame adds the origin as point 0; the first press then moves it.
    if (std::find(rendererPositions.begin(), rendererPositions.end(), pos) != rendererPositions.end()) return;
    // Reached only for a new point: a resting finger adds nothing.
    rendererPositions.push_back(pos);
    line_->SetPositionCount(static_cast<int>(rendererPositions.size()));
    line_->SetPosition(static_cast<int>(rendererPositions.size()) - 1, pos);
}

}  // namespace soramine
