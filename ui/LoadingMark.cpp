/*
 * Start builds the dots as picture children, and Place derives each dot's scale and opacity from
 * elapsed_ alone; Update just advances that clock and places again. NextChangeIn tells how long
 * the picture may stay as it is.
 */
#include "ui/LoadingMark.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "ui/PictureChild.h"

namespace soramine {

namespace {

constexpr int kMaxDots = 12;

}  // namespace

void LoadingMark::Start() {
    const int n = std::clamp(count, 0, kMaxDots);
    // Centres the row on this object: three dots 34 apart stand at -34, 0 and 34.
    const float left = -spacing * static_cast<float>(n - 1) / 2;
    for (int i = 0; i < n; ++i) {
        eng::GameObject& dot = PictureChild::Add(gameObject(), "dot", sprite, size);
        dot.transform().localPosition = {left + spacing * static_cast<float>(i), 0, 0};
        dots_.emplace_back(&dot);
    }
    Place();
}

void LoadingMark::Update(float dt) {
    elapsed_ += dt;
    Place();
}

double LoadingMark::NextChangeIn() const {
    if (dots_.empty()) return std::numeric_limits<double>::infinity();
    // The next multiple of 1/kSteps: at 0.12 s that is 0.15, so 0.03 s remain.
    const double tick = (std::floor(elapsed_ * kSteps) + 1) / kSteps;
    return std::max(0.0, tick - elapsed_);
}

void LoadingMark::Place() {
    float cover = 1;
    if (const eng::GameObject* parent = gameObject().parent()) {
        if (const auto* image = parent->GetComponent<eng::Image>()) cover = image->color().a;
    }
    const std::size_t n = dots_.size();
    const float phase = period > 0 ? std::fmod(elapsed_, period) / period : 0;
    for (std::size_t i = 0; i < n; ++i) {
        eng::GameObject* dot = dots_[i].get();
        if (!dot) continue;
        // The light sits on one dot at a time and lingers a little on its neighbours.
        const float at = phase * static_cast<float>(n);
        float d = std::fabs(at - static_cast<float>(i) - 0.5f);
        // Distance is measured round the ends, so the light passes smoothly from last dot to
        // first: with three dots and `at` 2.9, dot 0 is 2.4 away directly but 0.6 round the end,
        // giving a glow of 0.4.
        d = std::min(d, static_cast<float>(n) - d);
        const float glow = std::clamp(1 - d, 0.0f, 1.0f);
        const float scale = 0.8f + 0.35f * glow;
        dot->transform().localScale = {scale, scale, 1};
        if (auto* image = dot->GetComponent<eng::Image>()) image->SetAlpha(cover * (0.35f + 0.65f * glow));
    }
}

}  // namespace soramine
