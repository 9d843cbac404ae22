/*
 * Handles the drawers of the hospital chest and what lies in them. Set-up finds the bottom
 * drawer's lock in the UI and hides the camera and battery once they are gone. The top drawer is a
 * pair of objects that swap places on a tap, while the bottom one leads to its lock in stage 12
 * and is otherwise reported as locked. Taps on the contents end in a pickup, a message or a
 * remark.
 */
#include "stages/objects/hospital/Chest07.h"

#include "core/MessageNames.h"
#include "stages/objects/hospital/Chest07Bottom.h"

namespace soramine {

void Chest07::Describe(eng::ClassBuilder<Chest07>& c) {
    c.Inherit<RoomObject>()
        .Field("Chest07_Close", &Chest07::Chest07_Close)
        .Field("Chest07_Top_Open", &Chest07::Chest07_Top_Open)
        .Op("TopToggle", &Chest07::TopToggle)
        .Op("BottomTogggle", &Chest07::BottomTogggle)
        .Op("ZasshiGet", &Chest07::ZasshiGet)
        .Op("OnPointerDownCameraEvent", &Chest07::OnPointerDownCameraEvent)
        .Op("OnPointerDownBatteryEvent", &Chest07::OnPointerDownBatteryEvent)
        .Op("OnPointerDownDenchiEvent", &Chest07::OnPointerDownDenchiEvent);
    AddOpener(c);
}

void Chest07::SetUpContents() {
    chest07bottomObj = UiObject("UpWindow/Chest07Bottom");
    // If the window is not found, both references stay null.
    chest07bottom = chest07bottomObj ? chest07bottomObj->GetComponent<Chest07Bottom>() : nullptr;
    if (StageFrom(16)) {
        HideIfPresent("Chest07_TOP_Open/camera");
        HideIfPresent("Chest07_TOP_Open/battery");
    }
}

void Chest07::TopToggle() {
    BlockInput(nullptr);
    if (Chest07_Close && Chest07_Top_Open) {
        // The shut drawer's state decides for both objects: active, it is hidden and the open one
        // shown, and the next tap reverses this. It is read first because the next line changes
        // it.
        const bool shut = Chest07_Close->activeSelf();
        Chest07_Close->SetActive(!shut);
        Chest07_Top_Open->SetActive(shut);
    }
    PlaySe("ChestOpen");
}

void Chest07::BottomTogggle() {
    BlockInput(nullptr);
    if (IsStage(12)) {
        OpenCloseUp(chest07bottomObj.get());
        Dialogue("引き出しロック");
    } else {
        Remark("鍵がかかっている。");
        PlaySe("woodlock");
    }
}

void Chest07::ZasshiGet() {
    BlockInput(nullptr);
    Forward(msg::ZasshiGet);
}

void Chest07::OnPointerDownCameraEvent(eng::GameObject* obj) {
    BlockInput(obj);
    // Stage 15 picks the camera up; in stage 14, say, the tap gets the remark.
    PickupOrRemark(IsStage(15), obj, "カメラ_入手", "カメラだ。今は必要ないだろう。");
}

void Chest07::OnPointerDownBatteryEvent(eng::GameObject* obj) {
    BlockInput(obj);
    PickupOrRemark(IsStage(15), obj, "バッテリー_入手", "バッテリーだ。今は必要ないだろう。");
}

void Chest07::OnPointerDownDenchiEvent(eng::GameObject* obj) {
    BlockInput(obj);
    Remark("電池だ。今は必要ないだろう。");
}

}  // namespace soramine
