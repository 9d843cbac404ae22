/*
 * Charges the battery over a night of darkness, then lets him fit it to the camera. The sheet's
 * event leads to NightFalls, whose finished fade-in starts NightPasses, whose fade-out ends in
 * MorningComes. MorningComes sets isBatteryMax, the flag that BatteryGet and OnDownCameraCheck
 * both test. If the cover is missing at either step, the chain goes straight to morning.
 */
#include "stages/chapters/Stage15.h"

#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "ui/myFade.h"

namespace soramine {

namespace {

constexpr int kHospitalRoom = 6;

}  // namespace

void Stage15::Describe(eng::ClassBuilder<Stage15>& c) {
    c.Inherit<StageScript>()
        .Field("BlackBg", &Stage15::BlackBg)
        .Field("isBatteryMax", &Stage15::isBatteryMax)
        .Field("Camera_item", &Stage15::Camera_item)
        .Field("Battery_item", &Stage15::Battery_item)
        .Field("BatteriUpObj", &Stage15::BatteriUpObj)
        .Field("Battery2", &Stage15::Battery2)
        .Op("Sendfadeout", &Stage15::Sendfadeout)
        .Op("OnDownCameraCheck", &Stage15::OnDownCameraCheck)
        .Op("BatteryGet", &Stage15::BatteryGet)
        .Op("CameraComplete", &Stage15::CameraComplete)
        .RoutineOp("NightPasses", &Stage15::NightPasses);
}

Stage15::Stage15()
    : StageScript(StageShape{.music = "stage_sub",
                             .clearScene = "Stage15_Mini1",
                             .locationMove = LocationMovePlan{.delay = 0.1f, .view = kHospitalRoom},
                             .locationMoveAtStart = true}) {
    OnTrigger(TriggerAt::BlockEnd, isSendfadeout, [this] { NightFalls(); });
}

void Stage15::TranceMoveComplete() {
    // He stays at her bedside the whole chapter.
    if (gamecontroller) gamecontroller->MoveBtnHide();
}

// ---------------------------------------------------------------- the night on the charger

void Stage15::NightFalls() {
    // Without a cover the night still passes, so the battery is never stuck uncharged.
    if (!BlackBg || BlackBg->destroyPending() || !BlackBg->GetComponent<eng::Image>()) {
        MorningComes();
        return;
    }
    // The fade starts from the cover's opacity: a second night (a second event) starts dark.
    if (BlackBg->GetComponent<myFade>()) return;
    BlackBg->SetActive(true);
    auto* fade = BlackBg->AddComponent<myFade>();
    fade->speed = kNightFadeSpeed;
    fade->isFadeIn = true;
    fade->fadechain = true;
    // The callback runs later, so it holds the stage through a Ref and tests it instead of relying
    // on a bare this.
    fade->onCompleteFadeIn = [self = eng::Ref<Stage15>(this), fade] {
        if (!self) return;
        if (self->itemcontroller) self->itemcontroller->UPWindowCloseBtnHide();
        // The finished fade-in is removed so that it does not remain on the cover beside the
        // fade-out that NightPasses adds.
        self->world().Destroy(fade);
        self->StartRoutine("NightPasses", self->NightPasses());
    };
}

eng::Routine Stage15::NightPasses() {
    co_await eng::WaitSeconds(kNightSeconds);
    // The cover is tested again because it may have been destroyed during the wait; the morning
    // must come all the same.
    if (!BlackBg || BlackBg->destroyPending()) {
        MorningComes();
        co_return;
    }
    auto* fade = BlackBg->AddComponent<myFade>();
    fade->speed = kNightFadeSpeed;
    fade->isFadeOut = true;
    fade->fadechain = true;
    fade->onCompleteFadeOut = [self = eng::Ref<Stage15>(this)] {
        if (self) self->MorningComes();
    };
}

void Stage15::MorningComes() {
    Serif("充電完了");
    // Set on each of the three ways here: no cover at nightfall, a cover lost during the night, or
    // a finished fade-out.
    isBatteryMax = true;
    // The cover is used up by the night. Should the event come again, NightFalls finds none and
    // calls this directly.
    if (BlackBg) world().Destroy(BlackBg.get());
    if (itemcontroller) itemcontroller->UPWindowCloseBtnHide();
}

// ---------------------------------------------------------------- the charged battery and the camera

void Stage15::BatteryGet(eng::GameObject* obj) {
    // The tap is passed on before any test, so it counts even while the battery is still charging.
    GameController::OnPointterEvent(world(), obj);
    if (!isBatteryMax || !itemcontroller) return;
    if (!Battery2 || Battery2->destroyPending()) return;  // already taken
    itemcontroller->ItemGet(Battery2.get());
    Serif("バッテリー２_入手");
    // Goes only after the battery has been taken, so an early tap leaves it in place.
    if (BatteriUpObj) world().Destroy(BatteriUpObj.get());
}

void Stage15::OnDownCameraCheck(eng::GameObject* obj) {
    GameController::OnPointterEvent(world(), obj);
    const std::string selected = SelectedItemName();
    // Any of the three parts may be the one in hand; another item, or none, ends the tap without a
    // line.
    if (selected != "battery2" && selected != "battery" && selected != "camera") return;
    // The parts are kept when the charge is missing, so he can try again after the night.
    if (!isBatteryMax) {
        Serif("充電なし");
        return;
    }
    PlaySe("decision28");
    if (Camera_item) world().Destroy(Camera_item.get());
    if (Battery_item) world().Destroy(Battery_item.get());
    if (itemcontroller) {
        // The focus is dropped before the window closes, since the item it refers to may be one of
        // those just destroyed.
        itemcontroller->ItemFocusObj.reset();
        itemcontroller->UpWindowClose();
    }
    Serif("カメラ完成");
    if (ScreenController* screen = Screen(); screen && screen->blocker) screen->blocker->SetActive(true);
}

void Stage15::CameraComplete() {
    Serif("カメラ完成");
}

}  // namespace soramine
