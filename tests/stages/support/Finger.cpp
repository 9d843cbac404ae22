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
    at_ = t_.CanvasPointOf(path_);
    t_.Press(at_);
    t_.Step();
}

void Finger::To(eng::Vec2 local) {
    at_ = CanvasOf(local);
    t_.MoveTo(at_);
    t_.Step();
}

void Finger::Up() {
    t_.Release(at_);
    t_.Step();
}

void Finger::Sweeps(int count, float left, float right, float y) {
    for (int i = 0; i < count; ++i) {
        To({left, y});
        To({right, y});
    }
}

}  // namespace soramine::stagetest
