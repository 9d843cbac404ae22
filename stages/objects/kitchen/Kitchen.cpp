/*
 * Fits the counter's parts to the current stage and routes taps on the photo and the manual either
 * to the stage script or to a text. The toaster parts are set at every set-up, whichever branch
 * ran before.
 */
#include "stages/objects/kitchen/Kitchen.h"
#include "core/MessageNames.h"

namespace soramine {

void Kitchen::Describe(eng::ClassBuilder<Kitchen>& c) {
    c.Inherit<RoomObject>()
        .Op("OnPointerDownFreezerPhotoEvent", &Kitchen::OnPointerDownFreezerPhotoEvent)
        .Op("OnPointerDownMemoEvent", &Kitchen::OnPointerDownMemoEvent);
    AddOpener(c);
}

void Kitchen::SetUpContents() {
    if (IsStage(1) || IsStage(2)) {
        // the first morning and the photo puzzle keep everything
    } else if (StageFrom(18)) {
        // Tested before the flag, so from stage 18 each set-up hides the manual and removes
        // nothing.
        ShowPart("kitchen_memo", false);
    } else if (!isItemDeleate) {
        // Keeps a later set-up of the same object from removing these parts a second time.
        isItemDeleate = true;
        for (const char* part : {"パン", "冷蔵庫の写真", "Freezer_empty", "Freezer"})
            RemovePart(part);
    }
    ShowPart("Toaster", false);
    ShowPart("Toaster_empty", true);
}

void Kitchen::OnPointerDownFreezerPhotoEvent(eng::GameObject* obj) {
    if (IsStage(2)) {
        // Input is blocked only for the forwarded tap; the dialogue branch leaves it alone.
        BlockInput(obj);
        Forward(msg::OnPointerDownFreezerPhotoEvent, obj);
    } else {
        Dialogue("冷蔵庫の写真");
    }
}

void Kitchen::OnPointerDownMemoEvent(eng::GameObject* obj) {
    ForwardOrRemark(IsStage(17), msg::OnPointerDownMemoEvent, obj, "プリンターの説明書だ。今は必要ない。",
                    Debounce::ForwardOnly);
}

}  // namespace soramine
