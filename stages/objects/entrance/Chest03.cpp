/*
 * Takes the card out of the entrance chest from stage 15 on, and answers a tap on the photo with a
 * remark except in stage 18.
 */
#include "stages/objects/entrance/Chest03.h"

namespace soramine {

void Chest03::Describe(eng::ClassBuilder<Chest03>& c) {
    c.Inherit<RoomObject>().Op("OnPointerDownPhotoEvent", &Chest03::OnPointerDownPhotoEvent);
    AddOpener(c);
}

void Chest03::SetUpContents() {
    eng::GameObject* parent = gameObject().parent();
    EntraceBoxOpen = parent ? parent->FindChild("EntraceBoxOpen") : nullptr;
    // isDelete keeps a repeated set-up from removing the card a second time.
    if (StageFrom(15) && !isDelete) {
        isDelete = true;
        RemovePart("card");
    }
}

void Chest03::OnPointerDownPhotoEvent(eng::GameObject* obj) {
    BlockInput(obj);
    if (!IsStage(18)) Remark("彼女が友人と写っている写真だ。");
}

}  // namespace soramine
