#include "ui/SparkleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "ui/PictureChild.h"

namespace soramine {

namespace {

constexpr int kMaxSparkles = 32;

}  // namespace

void SparkleBurst::Start() {
    const int n = std::clamp(count, 0, kMaxSparkles);
    for (int i = 0; i < n; ++i) {
        sparkles_.emplace_back(&PictureChild::Add(gameObject(), "sparkle", sprite, size));
    }
    Place();
}

void SparkleBurst::Update(float dt) {
    elapsed_ += dt;
    if (duration <= 0 || elapsed_ >= duration) {
        world().Destroy(&gameObject());
        return;
    }
    Place();
}

void SparkleBurst::Place() {
    const float t = duration > 0 ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
    // Out fast, then settle; swell in the first third, fade over the last half.
    const float spread = 1 - (1 - t) * (1 - t);
    const float grow = std::min(1.0f, t * 3);
    const float alpha = t < 0.5f ? 1 : 1 - (t - 0.5f) * 2;
    const std::size_t n = sparkles_.size();
    for (std::size_t i = 0; i < n; ++i) {
        eng::GameObject* star = sparkles_[i].get();
        if (!star) continue;
        // Every other sparkle rides an inner ring, a little smaller, so the ring does not look drawn.
        const bool inner = i % 2 == 1;
        const float angle =
            2 * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.25f) / static_cast<float>(n);
        const float r = radius * spread * (inner ? 0.6f : 1.0f);
        star->transform().localPosition = {r * std::cos(angle), r * std::sin(angle), 0};
        const float scale = grow * (inner ? 0.65f : 1.0f);
        star->transform().localScale = {scale, scale, 1};
        star->transform().localRotation = 45 * t * (inner ? -1.0f : 1.0f);
        if (auto* image = star->GetComponent<eng::Image>()) image->SetAlpha(alpha);
    }
}

}  // namespace soramine
