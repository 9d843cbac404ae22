/*
 * Opens the cabinet by swapping the closed part for the open one, which holds the paints; each
 * set-up closes it again.
 */
#include "stages/objects/living/Rack.h"

namespace soramine {

void Rack::Describe(eng::ClassBuilder<Rack>& c) {
    c.Inherit<RoomObject>()
        .Op("OnPointerDownRackEvent", &Rack::OnPointerDownRackEvent)
        .Op("OnPointerDownPaintsEvent", &Rack::OnPointerDownPaintsEvent);
}

void Rack::SetUpContents() {
    ShowPart("open_touchi", true);
    ShowPart("open", false);
    // Stage 18 must still show the paints, since they are picked up there.
    if (StageFrom(19)) HideIfPresent("open/paints");
}

void Rack::OnPointerDownRackEvent(eng::GameObject* obj) {
    BlockInput(obj);
    PlaySe("living_tana");
    ShowPart("open_touchi", false);
    ShowPart("open", true);
}

void Rack::OnPointerDownPaintsEvent(eng::GameObject* obj) {
    BlockInput(obj);
    PickupOrRemark(IsStage(18), obj, "絵の具入手", "絵の具だ。今は必要ないだろう。");
}

}  // namespace soramine
