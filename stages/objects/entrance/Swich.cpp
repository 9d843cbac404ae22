/*
 * Keeps one flag for the whole world and flips it, together with the switch's own visibility, on
 * each tap.
 */
#include "stages/objects/entrance/Swich.h"

#include "core/RoomSwitch.h"
#include "engine/scene/World.h"

namespace soramine {

void Swich::Describe(eng::ClassBuilder<Swich>& c) {
    c.Inherit<RoomObject>().Op("OnPointerDownSwichEvent", &Swich::OnPointerDownSwichEvent);
}

bool Swich::isSwich(eng::World& world) {
    return world.Extension<RoomSwitch>().isSwich;
}

void Swich::Start() {
    // Any switch that starts sets the shared flag again, whatever it was before.
    world().Extension<RoomSwitch>().isSwich = true;
}

void Swich::OnPointerDownSwichEvent(eng::GameObject* obj) {
    BlockInput(obj);
    bool& flag = world().Extension<RoomSwitch>().isSwich;
    // This reads the old value: with the flag true the object is hidden and the flag turns false,
    // so after a tap the object is active exactly when the flag is set.
    gameObject().SetActive(!flag);
    flag = !flag;
}

}  // namespace soramine
