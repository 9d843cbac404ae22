/*
 * Leads from the opened key box to the shoes by way of the spare key. BoClearEvent reveals the
 * box's contents, and taking the key stores it, starts its text and blocks further input. The
 * sheet then raises isKagi and isKutu, whose triggers replace the key's close-up with that of the
 * shoes.
 */
#include "stages/chapters/Stage9.h"

#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace soramine {

void Stage9::Describe(eng::ClassBuilder<Stage9>& c) {
    c.Inherit<StageScript>()
        .Field("BoxOpenObj", &Stage9::BoxOpenObj)
        .Field("Dummy", &Stage9::Dummy)
        .Field("Shoes", &Stage9::Shoes)
        .Field("UPWindow", &Stage9::UPWindow)
        .Field("keyItem", &Stage9::keyItem)
        .Field("PhoneUpWindow", &Stage9::PhoneUpWindow)
        .Op("SendKagi", &Stage9::SendKagi)
        .Op("SendKutu", &Stage9::SendKutu)
        .Op("BoClearEvent", &Stage9::BoClearEvent)
        .Op("BoxClearEvent", &Stage9::BoxClearEvent)
        .Op("NoMove", &Stage9::NoMove)
        .Op("OnPointerDownKeyEvent", &Stage9::OnPointerDownKeyEvent)
        .Op("PhoneUpWindowClose", &Stage9::PhoneUpWindowClose);
}

// The key's trigger is registered before the shoes' one, so that hiding UPWindow does not come
// after UpWindowOpen.
Stage9::Stage9() : StageScript(StageShape{.music = "stage_sub2", .clearScene = "Stage9_Mini1"}) {
    // Both run on the same row when both are set: the key's close-up goes, the shoes' comes.
    OnTrigger(TriggerAt::NextRow, isKagi, [this] {
        if (UPWindow) UPWindow->SetActive(false);
        if (keyItem) keyItem->SetActive(false);
    });
    OnTrigger(TriggerAt::NextRow, isKutu, [this] {
        if (itemcontroller && Shoes) itemcontroller->UpWindowOpen(Shoes.get());
    });
}

void Stage9::BoClearEvent() {
    Serif("箱open");
    if (BoxOpenObj) BoxOpenObj->SetActive(true);
    if (itemcontroller) itemcontroller->UPWindowCloseBtnHide();
    if (Dummy) Dummy->SetActive(false);
}

void Stage9::NoMove() {
    if (gamecontroller) gamecontroller->SerifCommonShow("家の鍵を探そう。");
}

void Stage9::OnPointerDownKeyEvent(eng::GameObject* obj) {
    GameController::OnPointterEvent(world(), obj);
    // Without the item controller nothing follows, neither the text nor the blocker, so the room
    // is not locked with no key taken.
    if (!itemcontroller) return;
    if (obj) itemcontroller->ItemGet(obj);
    Serif("key_入手");
    itemcontroller->UPWindowCloseBtnHide();
    itemcontroller->ItemAllInteractableNO();
    if (ScreenController* screen = Screen(); screen && screen->blocker) screen->blocker->SetActive(true);
}

void Stage9::PhoneUpWindowClose() {
    PlaySe("serif_tap2");
    if (!PhoneUpWindow) return;
    world()
        .tweens()
        .MoveLocalY(PhoneUpWindow.get(), kPhoneAwayY, kPhoneSeconds)
        .OnComplete([window = PhoneUpWindow] {
            if (window) window->SetActive(false);
        });
}

}  // namespace soramine
