/*
 * Covers the ordering puzzle with LockObj outside stage 21 and adds its sound and its answer to a
 * wrong order.
 */
#include "stages/objects/hospital/Tana.h"

#include "core/ItemController.h"

namespace soramine {

void Tana::Describe(eng::ClassBuilder<Tana>& c) {
    c.Inherit<OrderingPuzzle>().Field("LockObj", &Tana::LockObj).Op("LockObjEvent", &Tana::LockObjEvent);
    AddOpener(c);
    AddOpener(c, "Up");
}

void Tana::SetUpContents() {
    if (!LockObj) return;
    LockObj->SetAsLastSibling();
    // In stage 21 the cover is inactive and leaves the shelf free; otherwise it lies on top of its
    // siblings.
    LockObj->SetActive(!IsStage(21));
}

void Tana::LockObjEvent() {
    Remark("物を置けるくぼみがある。今は必要ないだろう。");
}

void Tana::OnPlacementChecked() {
    PlaySe("stage6_daiyaru");
}

void Tana::OnWrongOrder() {
    // With no item controller both calls are skipped.
    if (ItemController* items = Items()) {
        items->ItemAllInteractableNO();
        items->UPWindowCloseBtnHide();
    }
}

}  // namespace soramine
