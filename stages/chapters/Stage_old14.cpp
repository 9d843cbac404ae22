/*
 * Runs the season photo puzzle: opening the cardboard box releases four photos, and placing them
 * in the hollows hides them one by one. ChestHead reports each placement, reset and success
 * through the event methods, while this class keeps the photo items' visibility in step. A wrong
 * order comes back from the sheet as isSendNg, which resets ChestHead; its reset event then shows
 * the photos again. boxOpened_ separates the time before the box is opened from the time after,
 * for both the opening itself and the resets.
 */
#include "stages/chapters/Stage_old14.h"

#include "core/GameController.h"
#include "core/ItemController.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "scenario/SerifController.h"
#include "stages/objects/living/ChestHead.h"

namespace soramine {

namespace {

// A destroyed object can still be reachable through its Ref while its removal is pending, so a
// null test alone would take it for present.
bool Present(const eng::Ref<eng::GameObject>& object) {
    return object && !object->destroyPending();
}

}  // namespace

void Stage_old14::Describe(eng::ClassBuilder<Stage_old14>& c) {
    c.Inherit<StageScript>()
        .Field("spring_item", &Stage_old14::spring_item)
        .Field("summer_item", &Stage_old14::summer_item)
        .Field("atumn_item", &Stage_old14::atumn_item)
        .Field("winter_item", &Stage_old14::winter_item)
        .Field("ChestHead_item", &Stage_old14::ChestHead_item)
        .Field("chesthead", &Stage_old14::chesthead)
        .Field("Photos", &Stage_old14::Photos)
        .Field("Danboru", &Stage_old14::Danboru)
        .Field("DanboruItem", &Stage_old14::DanboruItem)
        .Field("UpWindow", &Stage_old14::UpWindow)
        .Op("SendOpen", &Stage_old14::SendOpen)
        .Op("SendNg", &Stage_old14::SendNg)
        .Op("SendClose", &Stage_old14::SendClose)
        .Op("OnBox1Event", &Stage_old14::OnBox1Event)
        .Op("OnBox2Event", &Stage_old14::OnBox2Event)
        .Op("OnBox3Event", &Stage_old14::OnBox3Event)
        .Op("OnBox4Event", &Stage_old14::OnBox4Event)
        .Op("OnClearEvent", &Stage_old14::OnClearEvent)
        .Op("OnResetEvent", &Stage_old14::OnResetEvent)
        .Op("OnDanboruEvent", &Stage_old14::OnDanboruEvent)
        .Op("DoorTap", &Stage_old14::DoorTap);
}

Stage_old14::Stage_old14()
    : StageScript(
          StageShape{.music = "stage_sub2",
                     .clearScene = "Stage14_Mini1",
                     .locationMove = LocationMovePlan{.delay = 0.1f, .view = kHospitalRoom, .fade = true}}) {
    OnTrigger(TriggerAt::BlockEnd, isOpen, [this] {
        // The cardboard item was taken out of the bar when the box was opened: there is nothing
        // left to tap, and the photos' close-up is already up.
        if (!Present(DanboruItem) || !itemcontroller) {
            log().Write("SendOpen: the cardboard box has left the bar; its photos are already shown");
            return;
        }
        itemcontroller->ItemUse(DanboruItem.get());
        itemcontroller->ItemUse(DanboruItem.get());
    });
    OnTrigger(TriggerAt::BlockEnd, isSendNg, [this] {
        if (chesthead) chesthead->SetReset();
    });
    OnTrigger(TriggerAt::NextRow, isSendClose, [this] {
        // The window closes as the room's end closes it; closing it also shuts the text window,
        // which must stay up for the rest of the clear block, or its stage-clear row is never read.
        const bool reading =
            serifcontroller && serifcontroller->SerifArea && serifcontroller->SerifArea->activeSelf();
        if (gamecontroller)
            gamecontroller->EscapeStageClearEvent();
        else if (itemcontroller)
            itemcontroller->UpWindowClose();
        if (reading) serifcontroller->SerifArea->SetActive(true);
    });
}

void Stage_old14::DoorTap() {
    Serif("ドア");
    GameController::OnPointterEvent(world(), nullptr);
}

void Stage_old14::OnDanboruEvent() {
    // Lets the opening run once; a second tap would otherwise bring back photos that already lie
    // in the hollows.
    if (boxOpened_) return;
    boxOpened_ = true;
    if (Present(Danboru)) world().Destroy(Danboru.get());
    if (Present(DanboruItem)) world().Destroy(DanboruItem.get());
    PlaySe("decision28");
    ShowSeasons();
    if (ChestHead_item) ChestHead_item->SetActive(true);
    if (gamecontroller) gamecontroller->WindowActiveObj = nullptr;
    if (UpWindow) {
        UpWindow->SetActive(true);
        for (const char* part : {"bg", "closebtn"}) {
            // A window without one of these children is accepted; that part is skipped.
            if (eng::GameObject* child = UpWindow->FindChild(part)) child->SetActive(true);
        }
    }
    if (itemcontroller) itemcontroller->isItemWindowEnable = true;
    if (!Photos.empty() && Photos.front()) Photos.front()->SetActive(true);
    Serif("段ボール開く");
    // Comes last, when the cardboard item has been given up for destruction and the photos and
    // ChestHead_item are active.
    if (itemcontroller) itemcontroller->InitItem();
}

void Stage_old14::ShowSeasons() {
    // Goes over pointers to the Ref fields, so no Ref is copied; a field left unset in the layout
    // is skipped.
    for (auto* item : {&spring_item, &summer_item, &atumn_item, &winter_item}) {
        if (*item) (*item)->SetActive(true);
    }
}

// All four box events end here, so the hollow's number plays no part, only the photo's name.
// "autumn_photo" passes the first two rows and hides atumn_item at the third. An empty name
// matches no row and hides nothing.
void Stage_old14::HidePlaced(const std::string& name) {
    // Hidden, not removed: emptying the hollows gives every photo back.
    const std::pair<const char*, eng::Ref<eng::GameObject>*> seasons[] = {{"spring_photo", &spring_item},
                                                                          {"summer_photo", &summer_item},
                                                                          {"autumn_photo", &atumn_item},
                                                                          {"winter_photo", &winter_item}};
    for (const auto& [season, item] : seasons) {
        if (name == season && *item) (*item)->SetActive(false);
    }
}

void Stage_old14::OnResetEvent() {
    // The hollows are emptied once as the scene starts too, before the photos are out of the box.
    if (boxOpened_) ShowSeasons();
}

void Stage_old14::OnClearEvent() {
    if (ChestHead_item) {
        // The item stays in view but no longer takes taps, so the solved hollows are not opened
        // from it again.
        if (auto* image = ChestHead_item->GetComponent<eng::Image>()) image->SetRaycastTarget(false);
    }
    Serif("CDOK");
}

}  // namespace soramine
