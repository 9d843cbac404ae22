/*
 * Turns points in the dragged object's parent space into canvas points and feeds them to TestWorld
 * as one press, move or release per frame. at_ keeps the last canvas point, so Up releases where
 * the finger last was.
 */
#include "tests/stages/support/Finger.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Camera.h"

namespace soramine::stagetest {

eng::Vec2 Finger::CanvasOf(eng::Vec2 local) {
    eng::GameObject* parent = t_.Object(path_).parent();
    const eng::Affine toWorld = parent ? parent->WorldMatrix() : eng::Affine{};
    return (eng::Camera::MainView(t_.world()) * toWorld).Apply(local);
}

void Finger::Down() {
    side_ = 0;
    at_ = t_.CanvasPointOf(path_);
    t_.Press(at_);
    t_.Step();
}

void Finger::To(eng::Vec2 local) {
    side_ = 0;
    at_ = CanvasOf(local);
    t_.MoveTo(at_);
    t_.Step();
}

void Finger::Up() {
    t_.Release(at_);
    t_.Step();
}

// To clears side_, so the side is tracked locally and stored at the end. From side 0, a count of 3
// visits left, then right, left, right, and leaves side_ at 1.
void Finger::Sweeps(int count, float left, float right, float y) {
    int side = side_;
    if (side == 0) {
        To({left, y});
        side = -1;
    }
    for (int i = 0; i < count; ++i) {
        side = -side;
        To({side < 0 ? left : right, y});
    }
    side_ = side;
}

}  // namespace soramine::stagetest
