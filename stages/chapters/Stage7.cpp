/*
 * Handles throwing out the rubbish, from picking up the bag to using it in the opened store.
 * GomiClearEvent shows the open store, and GomiCheck then accepts only the selected item named
 * "gomi". Flags raised by the sheet bring the move buttons and the throw button into view at the
 * end of a text block.
 */
#include "stages/chapters/Stage7.h"

#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"

namespace soramine {

namespace {

constexpr int kFrontDoor = 2;

}  // namespace

void Stage7::Describe(eng::ClassBuilder<Stage7>& c) {
    c.Inherit<StageScript>()
        .Field("MoveArea", &Stage7::MoveArea)
        .Field("DoorOpenObj", &Stage7::DoorOpenObj)
        .Field("BtnBottom", &Stage7::BtnBottom)
        .Op("SendLockClose", &Stage7::SendLockClose)
        .Op("SendShowMove", &Stage7::SendShowMove)
        .Op("GomiClearEvent", &Stage7::GomiClearEvent)
        .Op("GomiGet", &Stage7::GomiGet)
        .Op("GomiCheck", &Stage7::GomiCheck);
}

Stage7::Stage7()
    : StageScript(StageShape{.music = "stage_sub2",
                             .clearScene = "Stage7_Mini1",
                             .locationMove = LocationMovePlan{.delay = 0.1f, .view = kFrontDoor},
                             .locationMoveAtStart = true}) {
    OnTrigger(TriggerAt::BlockEnd, isShowMove, [this] {
        if (MoveArea) MoveArea->SetActive(true);
    });
    OnTrigger(TriggerAt::BlockEnd, isSendLockClose, [this] {
        if (BtnBottom) BtnBottom->SetActive(true);
    });
}

void Stage7::GomiClearEvent() {
    if (itemcontroller) itemcontroller->UpWindowClose();
    Serif("ゴミロッククリア");
    if (DoorOpenObj) DoorOpenObj->SetActive(true);
    if (gamecontroller) gamecontroller->MoveBtnHide();
}

void Stage7::GomiGet(eng::GameObject* obj) {
    if (obj && itemcontroller) itemcontroller->ItemGet(obj);
}

void Stage7::GomiCheck() {
    // Hidden whatever is selected, so it cannot be tapped again during the text. After a wrong
    // item it comes back through the isSendLockClose trigger; after the right one the blocker goes
    // up as well.
    if (BtnBottom) BtnBottom->SetActive(false);
    if (SelectedItemName() != "gomi") {
        Serif("ゴミ持ってこよう");
        return;
    }
    Serif("ゴミ捨てる");
    PlaySe("keyboard1");
    if (ScreenController* screen = Screen(); screen && screen->blocker) screen->blocker->SetActive(true);
}

}  // namespace soramine
