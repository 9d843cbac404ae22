/*
 * Leaves the shelf's two items in place before stage 9 and sends their taps to the stage script in
 * stage 8 alone; in other stages a tap gets the remark, with input blocked either way.
 */
#include "stages/objects/dressing/Chest04.h"
#include "core/MessageNames.h"

namespace soramine {

namespace {
constexpr const char* kNotNeeded = "今は必要ないだろう";
}

void Chest04::Describe(eng::ClassBuilder<Chest04>& c) {
    c.Inherit<RoomObject>()
        .Op("OnPointerDownSenzailEvent", &Chest04::OnPointerDownSenzailEvent)
        .Op("OnPointerDownSoftEvent", &Chest04::OnPointerDownSoftEvent);
    AddOpener(c);
}

void Chest04::SetUpContents() {
    // A stage name without a valid number counts as 0, so both items stay.
    if (!StageFrom(9)) return;
    ShowPart("soft", false);
    ShowPart("senzai", false);
}

void Chest04::OnPointerDownSenzailEvent(eng::GameObject* obj) {
    ForwardOrRemark(IsStage(8), msg::OnPointerDownSenzailEvent, obj, kNotNeeded);
}

void Chest04::OnPointerDownSoftEvent(eng::GameObject* obj) {
    ForwardOrRemark(IsStage(8), msg::OnPointerDownSoftEvent, obj, kNotNeeded);
}

}  // namespace soramine
