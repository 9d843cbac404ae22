/*
 * Leads a tap on the rubbish box to the lock's close-up until the lock is solved, and to the open
 * door afterwards.
 */
#include "stages/objects/hall/Dustbox.h"

#include "core/MessageNames.h"
#include "engine/scene/World.h"

namespace soramine {

void Dustbox::Describe(eng::ClassBuilder<Dustbox>& c) {
    c.Inherit<NumberLock>()
        .Field("Block", &Dustbox::Block)
        .Field("DoorObj", &Dustbox::DoorObj)
        .Op("OnPointerDownDustboxEvent", &Dustbox::OnPointerDownDustboxEvent)
        .Op("NoActive", &Dustbox::NoActive);
    AddWheels(c, Design());
}

void Dustbox::Start() {
    // This override replaces the base Start, so the lock's own start has to be called here.
    NumberLock::Start();
    if (!Block) return;
    // The cover is raised over its siblings first; stage 7 then destroys it, which leaves the box
    // free to be tapped.
    Block->SetAsLastSibling();
    if (IsStage(7)) world().Destroy(Block.get());
}

void Dustbox::OnPointerDownDustboxEvent(eng::GameObject* obj) {
    if (isCleared) {
        SetShown(DoorObj, true);
        return;
    }
    BlockInput(obj);
    OpenCloseUp(obj);
}

void Dustbox::NoActive() {
    Remark("今はゴミ置き場に用はない。");
}

void Dustbox::OnLockSuccess() {
    Forward(msg::GomiClearEvent);
    isCleared = true;
}

}  // namespace soramine
