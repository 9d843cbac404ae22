/*
 * Maps a horizontal pointer position to a stepped integer and shows it through the handle and
 * fill. Press and drag go through Take, which compares the value before and after SetValue to
 * decide whether to raise `changed`. SetValue snaps first and then calls Place, so the visuals
 * follow the stored value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Gesture.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

namespace eng {

int Slider::Snap(int value) const {
    const int low = std::min(min_, max_);
    const int high = std::max(min_, max_);
    const int step = std::max(step_, 1);
    const int clamped = std::clamp(value, low, high);
    const int steps = static_cast<int>(std::lround(static_cast<double>(clamped - low) / step));
    return std::min(low + steps * step, high);
}

void Slider::SetValue(int value) {
    value_ = Snap(value);
    Place();
}

void Slider::Nudge(int steps) {
    const int before = value_;
    SetValue(value_ + steps * std::max(step_, 1));
    if (value_ != before) changed.Raise(value_);
}

// Fields from the layout bypass SetValue, so the initial value is snapped and placed here.
void Slider::Start() {
    SetValue(value_);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Take(event.canvas.x);
}

void Slider::OnDrag(const PointerEvent& event) {
    Take(event.canvas.x);
}

void Slider::Take(float canvasX) {
    const RectTransform* box = gameObject().GetComponent<RectTransform>();
    if (!interactable_ || !box || box->size().x <= 0 || max_ == min_) return;
    const float left = gesture::CanvasPointOf(world(), gameObject()).x - box->size().x / 2;
    const float share = std::clamp((canvasX - left) / box->size().x, 0.0f, 1.0f);
    const int before = value_;
    // Also works with min above max: from 100 down to 0, a share of 0.25 gives 75.
    SetValue(min_ + static_cast<int>(std::lround(share * static_cast<float>(max_ - min_))));
    if (value_ != before) changed.Raise(value_);
}

void Slider::Place() {
    const RectTransform* box = gameObject().GetComponent<RectTransform>();
    if (!box) return;
    const float width = box->size().x;
    const float share =
        max_ == min_ ? 0.0f : static_cast<float>(value_ - min_) / static_cast<float>(max_ - min_);
    const float left = -width / 2;
    if (GameObject* handle = handle_.get()) handle->transform().localPosition.x = left + share * width;
    if (GameObject* fill = fill_.get()) {
        if (RectTransform* bar = fill->GetComponent<RectTransform>()) {
            bar->SetSize({share * width, bar->size().y});
            // With the pivot on its left edge, the bar grows rightwards as its width changes.
            bar->SetPivot({0, 0.5f});
        }
        fill->transform().localPosition.x = left;
    }
}

}  // namespace eng
