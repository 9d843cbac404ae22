/*
 * Builds the washing machine on NumberLock, which handles the keys and the delay; success goes to
 * the stage script as a message.
 */
#include "stages/objects/dressing/Washing.h"

#include "core/MessageNames.h"
#include "engine/scene/World.h"

namespace soramine {

void Washing::Describe(eng::ClassBuilder<Washing>& c) {
    c.Inherit<NumberLock>().Field("Block", &Washing::Block).Op("NoActive", &Washing::NoActive);
    AddOpener(c);
    // Describe has no instance to ask, so Design() is built again for the wheel count: five
    // positions give "LockNo1" to "LockNo5".
    AddWheels(c, Design());
}

void Washing::Start() {
    NumberLock::Start();
    if (IsStage(8) && Block) world().Destroy(Block.get());
}

void Washing::NoActive() {
    BlockInput(nullptr);
    Remark("今は操作する必要ないだろう。");
}

void Washing::OnLockSuccess() {
    Forward(msg::WashClearEvent);
}

}  // namespace soramine
