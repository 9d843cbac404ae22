#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Math.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

class Component;
class GameObject;
class Tween;
class World;

// Makes and runs every tween of a world, once per frame after the routines. A tween plays from the
// frame it is made in (one made by a completion callback, from the next), reads its start value when
// its delay is over, eases out-quad unless told otherwise, and dies with its target: once the target
// is removed (or marked for removal) the tween stops without its completion callback. A null or
// removed target gives an empty handle. Tweens keep playing on inactive objects.
class TweenManager {
public:
    explicit TweenManager(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    TweenHandle MoveLocal(GameObject* target, Vec3 to, float duration);
    TweenHandle MoveLocalX(GameObject* target, float x, float duration);
    TweenHandle MoveLocalY(GameObject* target, float y, float duration);
    TweenHandle ScaleTo(GameObject* target, Vec3 to, float duration);
    TweenHandle ScaleTo(GameObject* target, float to, float duration);  // every axis
    // Straight from the current angle to `degrees` (no wrapping: 350 to 10 turns back 340 degrees).
    TweenHandle RotateTo(GameObject* target, float degrees, float duration);
    // Shakes the rotation about its start by up to `degrees`, `vibrato` swings a second, and ends
    // exactly on the start. Elasticity 0..1: how far each swing goes back past the start.
    TweenHandle PunchRotation(GameObject* target, float degrees, float duration, int vibrato = 10,
                              float elasticity = 1);
    // A float reached through a getter and a setter (an image's alpha, a volume). The tween dies
    // with `owner`; pass the component whose value it is, so it dies with that component too.
    TweenHandle To(GameObject* owner, std::function<float()> getter, std::function<void(float)> setter,
                   float end, float duration);
    TweenHandle To(Component* owner, std::function<float()> getter, std::function<void(float)> setter,
                   float end, float duration);

    // An empty sequence to fill (see SequenceHandle).
    SequenceHandle Sequence();

    // Kills every tween of `target`, and every sequence with a tween of it; with `complete`, each
    // jumps to its end and runs its completion callback first. Returns how many were killed.
    int KillAll(GameObject* target, bool complete = false);
    // Kills every tween, without callbacks.
    void KillAll();

    // Tweens and sequences still running on their own (not counting those inside sequences).
    std::size_t ActiveCount() const;
    // Seconds until the next frame can change what a tween shows or does (see
    // Tween::NextChangeIn): 0 while one moves something seen every frame, infinity with none.
    double NextChangeIn() const;

    void Update(float dt);

private:
    TweenHandle Add(std::shared_ptr<Tween> tween);

    World& world_;
    std::vector<std::shared_ptr<Tween>> tweens_;  // in the order they were made
    bool updating_ = false;
};

}  // namespace eng
