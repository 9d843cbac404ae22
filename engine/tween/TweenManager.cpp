/*
 * Builds tweens, owns them in one list and advances that list once per Update. Tweens on an object
 * go through Make, which gives null for an unusable target, and then Add, which turns null into an
 * empty handle. A tween stays in the list until the sweep at the end of Update drops it, either
 * because it has finished or because a sequence has taken it over and now holds it.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <limits>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/TweenSequence.h"

namespace eng {

namespace {

using Property = PropertyTween::Property;

bool Usable(const GameObject* target) {
    return target && !target->destroyPending();
}

// The end value travels as a Vec3 whatever the property: LocalX and LocalY fill their own axis,
// while angles and plain floats go in x.
std::shared_ptr<PropertyTween> Make(GameObject* target, Property property, Vec3 end, float duration) {
    if (!Usable(target)) return nullptr;
    return std::make_shared<PropertyTween>(*target, target->lifeToken(), property, end, duration);
}

}  // namespace

TweenManager::TweenManager(World& world) : world_(world) {}

TweenManager::~TweenManager() = default;

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (!tween) return {};
    // Made before the move below empties `tween`.
    TweenHandle handle{std::weak_ptr<Tween>(tween)};
    tweens_.push_back(std::move(tween));
    return handle;
}

TweenHandle TweenManager::MoveLocal(GameObject* target, Vec3 to, float duration) {
    return Add(Make(target, Property::LocalPosition, to, duration));
}

TweenHandle TweenManager::MoveLocalX(GameObject* target, float x, float duration) {
    return Add(Make(target, Property::LocalX, {x, 0, 0}, duration));
}

TweenHandle TweenManager::MoveLocalY(GameObject* target, float y, float duration) {
    return Add(Make(target, Property::LocalY, {0, y, 0}, duration));
}

TweenHandle TweenManager::ScaleTo(GameObject* target, Vec3 to, float duration) {
    return Add(Make(target, Property::LocalScale, to, duration));
}

TweenHandle TweenManager::ScaleTo(GameObject* target, float to, float duration) {
    return ScaleTo(target, Vec3{to, to, to}, duration);
}

TweenHandle TweenManager::RotateTo(GameObject* target, float degrees, float duration) {
    return Add(Make(target, Property::Rotation, {degrees, 0, 0}, duration));
}

TweenHandle TweenManager::PunchRotation(GameObject* target, float degrees, float duration, int vibrato,
                                        float elasticity) {
    auto tween = Make(target, Property::PunchRotation, {degrees, 0, 0}, duration);
    if (tween) tween->SetPunch(vibrato, elasticity);
    return Add(std::move(tween));
}

TweenHandle TweenManager::To(GameObject* owner, std::function<float()> getter,
                             std::function<void(float)> setter, float end, float duration) {
    auto tween = Make(owner, Property::Float, {end, 0, 0}, duration);
    if (tween) tween->SetAccessors(std::move(getter), std::move(setter));
    return Add(std::move(tween));
}

TweenHandle TweenManager::To(Component* owner, std::function<float()> getter,
                             std::function<void(float)> setter, float end, float duration) {
    if (!owner || !Usable(&owner->gameObject())) return {};
    // Built here rather than through Make, so that it carries the component's life token instead
    // of the object's: the tween then ends with the component even if the object stays.
    auto tween = std::make_shared<PropertyTween>(owner->gameObject(), owner->lifeToken(), Property::Float,
                                                 Vec3{end, 0, 0}, duration);
    tween->SetAccessors(std::move(getter), std::move(setter));
    return Add(std::move(tween));
}

SequenceHandle TweenManager::Sequence() {
    auto sequence = std::make_shared<TweenSequence>(world_.log());
    SequenceHandle handle(sequence);
    tweens_.push_back(std::move(sequence));
    return handle;
}

int TweenManager::KillAll(GameObject* target, bool complete) {
    if (!target) return 0;
    // Collect first: completion callbacks may make or kill tweens.
    std::vector<std::shared_ptr<Tween>> hit;
    for (auto& t : tweens_) {
        // Nested tweens are passed over because their sequence answers Targets for its children,
        // so the outermost sequence is killed as a whole.
        if (!t->finished() && !t->nested() && t->Targets(*target)) hit.push_back(t);
    }
    int killed = 0;
    for (auto& t : hit) {
        // A callback run by an earlier Kill in this loop may have ended this one already; it is
        // then not counted.
        if (t->finished()) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenManager::KillAll() {
    for (auto& t : tweens_) {
        // Kill(false) runs no completion callback, so the list can be walked directly. The killed
        // tweens stay in it until the next Update sweeps them out.
        if (!t->nested()) t->Kill(false);
    }
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return !t->finished() && !t->nested() && t->TargetsAlive();
    }));
}

double TweenManager::NextChangeIn() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& t : tweens_) {
        if (t->nested()) continue;
        next = std::min(next, t->NextChangeIn());
        // Nothing can come sooner than now, so the remaining tweens need not be asked.
        if (next <= 0) break;
    }
    return next;
}

void TweenManager::Update(float dt) {
    if (updating_) return;  // a callback stepping the world again
    updating_ = true;
    // Tweens made by callbacks during this pass join from the next frame. Nothing is removed from
    // the list until the pass is over, so each tween stays alive while it runs.
    const std::size_t count = tweens_.size();
    // Goes by index because a callback may add to tweens_ and move its storage. With 3 tweens at
    // the start, one added by the first lands at index 3 and is not advanced in this pass.
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        // Checked at each tween's turn, since a callback earlier in the pass may have put it into
        // a sequence, which then drives it.
        if (!tween->nested()) tween->Advance(dt);
    }
    std::erase_if(tweens_, [](const auto& t) { return t->finished() || t->nested(); });
    updating_ = false;
}

}  // namespace eng
