/*
 * Shows the enlarged note with a paper sound, whether or not a close-up was passed to hold it.
 */
#include "stages/objects/kitchen/KitchenMemo.h"

namespace soramine {

void KitchenMemo::Describe(eng::ClassBuilder<KitchenMemo>& c) {
    c.Inherit<RoomObject>().Op("OnPointerDownKitchenMemoEvent", &KitchenMemo::OnPointerDownKitchenMemoEvent);
}

void KitchenMemo::SetUpContents() {
    ShowPart("detail", false);
}

void KitchenMemo::OnPointerDownKitchenMemoEvent(eng::GameObject* obj) {
    BlockInput(obj);
    if (obj) {
        OpenCloseUp(obj);
    } else {
        Init();
    }
    // Comes after the branch, because a set-up run there would hide the note again.
    ShowPart("detail", true);
    PlaySe("kami");
}

}  // namespace soramine
