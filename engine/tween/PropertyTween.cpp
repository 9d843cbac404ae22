#include "engine/tween/PropertyTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object/GameObject.h"

namespace eng {

namespace {
// Exact at both ends (k = 0 gives a, k = 1 gives b), and a value that does not change stays put.
float Mix(float a, float b, float k) {
    return k >= 1 ? b : a + (b - a) * k;
}
Vec3 Mix(Vec3 a, Vec3 b, float k) {
    return {Mix(a.x, b.x, k), Mix(a.y, b.y, k), Mix(a.z, b.z, k)};
}
}  // namespace

PropertyTween::PropertyTween(GameObject& object, std::shared_ptr<LifeToken> life, Property property, Vec3 end,
                             double duration)
    : object_(&object),
      life_(std::move(life)),
      property_(property),
      end_(end),
      duration_(std::max(0.0, duration)) {}

void PropertyTween::SetAccessors(std::function<float()> getter, std::function<void(float)> setter) {
    getter_ = std::move(getter);
    setter_ = std::move(setter);
}

void PropertyTween::SetPunch(int vibrato, float elasticity) {
    vibrato_ = std::max(vibrato, 0);
    elasticity_ = std::clamp(elasticity, 0.0f, 1.0f);
}

bool PropertyTween::Targets(const GameObject& object) const {
    return TargetsAlive() && object_ == &object;
}

bool PropertyTween::TargetsAlive() const {
    return life_ && life_->alive && !object_->destroyPending();
}

bool PropertyTween::Seen() const {
    return property_ == Property::Float || object_->activeInHierarchy();
}

void PropertyTween::Begin() {
    if (!TargetsAlive()) return;
    const Transform& t = object_->transform();
    switch (property_) {
        case Property::LocalPosition:
        case Property::LocalX:
        case Property::LocalY:
            start_ = t.localPosition;
            break;
        case Property::LocalScale:
            start_ = t.localScale;
            break;
        case Property::Rotation:
        case Property::PunchRotation:
            start_ = {t.localRotation, 0, 0};
            break;
        case Property::Float:
            start_ = {getter_ ? getter_() : 0.0f, 0, 0};
            break;
    }
}

bool PropertyTween::Render(std::int64_t, double at) {
    if (!TargetsAlive()) return false;
    const float k = duration_ > 0 ? static_cast<float>(std::clamp(at / duration_, 0.0, 1.0)) : 1.0f;
    Apply(k, Eased(ease(), k));
    return true;
}

void PropertyTween::Rewind() {
    if (begun() && TargetsAlive()) Apply(0, 0);
    Tween::Rewind();
}

void PropertyTween::Apply(float linear, float eased) {
    Transform& t = object_->transform();
    switch (property_) {
        case Property::LocalPosition:
            t.localPosition = Mix(start_, end_, eased);
            break;
        case Property::LocalX:
            t.localPosition.x = Mix(start_.x, end_.x, eased);
            break;
        case Property::LocalY:
            t.localPosition.y = Mix(start_.y, end_.y, eased);
            break;
        case Property::LocalScale:
            t.localScale = Mix(start_, end_, eased);
            break;
        case Property::Rotation:
            t.localRotation = Mix(start_.x, end_.x, eased);
            break;
        case Property::PunchRotation:
            t.localRotation = start_.x + PunchOffset(linear, eased);
            break;
        case Property::Float:
            if (setter_) setter_(Mix(start_.x, end_.x, eased));
            break;
    }
}

float PropertyTween::PunchOffset(float linear, float eased) const {
    // A swing to start + strength and back, repeated; every swing past the start on the far side is
    // scaled by the elasticity, and the whole shake dies away with the eased progress. The phase runs
    // on linear time so the swings keep an even beat whatever the easing.
    if (linear >= 1) return 0;
    const double swings = std::max(1.0, std::round(vibrato_ * duration_));
    float wave = static_cast<float>(std::sin(2 * std::numbers::pi * swings * linear));
    if (wave < 0) wave *= elasticity_;
    return end_.x * wave * (1 - eased);
}

}  // namespace eng
