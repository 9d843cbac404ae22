/*
 * Lets the inks be taken in stage 17 and hides both from stage 18 on; in another stage a tap on
 * them gets a remark.
 */
#include "stages/objects/entrance/Shoebox.h"
#include "core/MessageNames.h"

namespace soramine {

void Shoebox::Describe(eng::ClassBuilder<Shoebox>& c) {
    c.Inherit<RoomObject>().Op("OnPointerDownInkuGetEvent", &Shoebox::OnPointerDownInkuGetEvent);
    AddOpener(c);
}

void Shoebox::SetUpContents() {
    if (!StageFrom(18)) return;
    ShowPart("blue", false);
    ShowPart("black", false);
}

void Shoebox::OnPointerDownInkuGetEvent(eng::GameObject* obj) {
    // BlockInput is not called here; the debounce mode is handed to ForwardOrRemark instead.
    ForwardOrRemark(IsStage(17), msg::OnPointerDownInkuGetEvent, obj, "プリンターのインクだ。今は必要ない。",
                    Debounce::ForwardOnly);
}

}  // namespace soramine
