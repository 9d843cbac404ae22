/*
 * Puts the battery on the charger in stage 15 if it is the selected item.
 */
#include "stages/objects/hospital/Plug.h"

namespace soramine {

void Plug::Describe(eng::ClassBuilder<Plug>& c) {
    c.Inherit<RoomObject>().Op("OnPointerDownBatteryAreaEvent", &Plug::OnPointerDownBatteryAreaEvent);
    AddOpener(c);
}

void Plug::OnPointerDownBatteryAreaEvent(eng::GameObject* obj) {
    BlockInput(obj);
    // The stage is tested first, so UseSelected is not called in any other stage.
    if (!IsStage(15) || !UseSelected("battery")) return;
    RemovePart("batteryarea");
    ShowPart("battery", true);
    Dialogue("バッテリー装着");
}

}  // namespace soramine
