/*
 * Opens the delivery box's close-up in any stage, while stage 13 also raises the cover, lights the
 * lamp and forwards a tap on the cover. Solving the lock sends ClearEvent and plays a sound.
 */
#include "stages/objects/hall/Share.h"
#include "core/MessageNames.h"

namespace soramine {

void Share::Describe(eng::ClassBuilder<Share>& c) {
    c.Inherit<NumberLock>()
        .Op("OnPointerDownShareEvent", &Share::OnPointerDownShareEvent)
        .Op("OnPointerDownBlokerEvent", &Share::OnPointerDownBlokerEvent);
    AddWheels(c, Design());
}

void Share::SetUpContents() {
    if (!IsStage(13)) return;
    // As the last sibling the cover lies above the parts next to it.
    if (eng::GameObject* cover = Part("bloker2")) cover->SetAsLastSibling();
}

void Share::OnPointerDownShareEvent(eng::GameObject* obj) {
    BlockInput(obj);
    if (IsStage(13)) ShowPart("lamp", true);
    OpenCloseUp(obj);
}

void Share::OnPointerDownBlokerEvent(eng::GameObject* obj) {
    ForwardOrRemark(IsStage(13), msg::OnPointerDownBlokerEvent, obj, "荷物は届いていないようだ。");
}

void Share::OnLockSuccess() {
    Forward(msg::ClearEvent);
    PlaySe("woodlock");
}

}  // namespace soramine
