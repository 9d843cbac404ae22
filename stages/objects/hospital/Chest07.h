#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

class Chest07Bottom;

// The chest of drawers in her hospital room. The top drawer opens and shuts; the bottom drawer
// is locked (its lock is the close-up "Chest07Bottom", used in stage 12). Camera and battery are
// taken out in stage 15 and are gone from stage 16.
class Chest07 : public RoomObject {
    ENG_COMPONENT(Chest07)
public:
    static void Describe(eng::ClassBuilder<Chest07>& c);

    eng::Ref<eng::GameObject> Chest07_Close;     // the top drawer shut
    eng::Ref<eng::GameObject> Chest07_Top_Open;  // the top drawer open
    // "UI"/"UpWindow"/"Chest07Bottom" and its lock, found at set-up.
    eng::Ref<eng::GameObject> chest07bottomObj;
    eng::Ref<Chest07Bottom> chest07bottom;

    // "OnPointerDownChest07Event": opens the close-up.
    void TopToggle();
    void BottomTogggle();
    void ZasshiGet();
    void OnPointerDownCameraEvent(eng::GameObject* obj);
    void OnPointerDownBatteryEvent(eng::GameObject* obj);
    void OnPointerDownDenchiEvent(eng::GameObject* obj);

protected:
    void SetUpContents() override;
};

}  // namespace soramine
