/*
 * Repeats a one-second slide from the marker's starting position by a fixed offset. isReverse is
 * read once, in Start, so changing it later has no effect.
 */
#include "minigames/markers/makePinchi.h"

#include "engine/object/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace soramine {

namespace {

constexpr eng::Vec3 kOutward{65, 45, 0};
constexpr eng::Vec3 kReverse{-75, -57, 0};

}  // namespace

void makePinchi::Start() {
    const eng::Vec3 from = transform().localPosition;
    // From (100, 50) the hand goes to (165, 95), or to (25, -7) when reversed.
    const eng::Vec3 to = from + (isReverse ? kReverse : kOutward);
    eng::TweenManager& tweens = world().tweens();
    loop_ = tweens.Sequence();
    loop_.Append(tweens.MoveLocal(&gameObject(), to, 1.0f)).SetDelay(0.3f).SetLoops(eng::kLoopForever);
}

}  // namespace soramine
