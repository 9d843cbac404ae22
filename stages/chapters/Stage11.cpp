/*
 * Links the sheet's events to her leaving the bed and to the pill case, and answers the case's
 * verdicts. The Send functions raise flags; the constructor's triggers act on them at the next row
 * or at a block's end. MedicineView holds the puzzle itself and is told from here when to uncover
 * and when to empty, while KusuriSucess and KusuriNg speak its result.
 */
#include "stages/chapters/Stage11.h"

#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "stages/objects/hospital/MedicineView.h"
#include "ui/myFadeSprite.h"

namespace soramine {

namespace {

constexpr int kHospitalRoom = 6;
constexpr float kGetUpFadeSpeed = 0.03f;

}  // namespace

void Stage11::Describe(eng::ClassBuilder<Stage11>& c) {
    c.Inherit<StageScript>()
        .Field("Woman", &Stage11::Woman)
        .Field("medicineview", &Stage11::medicineview)
        .Op("SendUP", &Stage11::SendUP)
        .Op("SendStart", &Stage11::SendStart)
        .Op("SendYarinaoshi", &Stage11::SendYarinaoshi)
        .Op("KusuriSucess", &Stage11::KusuriSucess)
        .Op("KusuriNg", &Stage11::KusuriNg)
        .Op("MedicineGet", &Stage11::MedicineGet);
}

Stage11::Stage11()
    : StageScript(StageShape{.music = "stage_sub",
                             .clearScene = "Stage11_Mini1",
                             .locationMove = LocationMovePlan{.delay = 0.1f, .view = kHospitalRoom},
                             .locationMoveAtStart = true}) {
    // She gets up for her test and is gone from the bed.
    OnTrigger(TriggerAt::NextRow, isWakeUp, [this] {
        // A fade already on her means she is on her way out, so a repeated trigger adds no second
        // one. Once the fade has destroyed her, the empty reference ends the step here.
        if (!Woman || Woman->GetComponent<myFadeSprite>()) return;
        auto* fade = Woman->AddComponent<myFadeSprite>();
        fade->isFadeOut = true;
        fade->speed = kGetUpFadeSpeed;
        fade->isFinishDestroy = true;
    });
    // Uncovering first and emptying second: a block naming both leaves the case empty and open.
    OnTrigger(TriggerAt::BlockEnd, isKusuriStart, [this] {
        if (medicineview && medicineview->Block) medicineview->Block->SetActive(false);
    });
    OnTrigger(TriggerAt::BlockEnd, isYarinaosi, [this] {
        if (medicineview) medicineview->Yarinaosi();
    });
}

void Stage11::KusuriSucess() {
    // Success closes the close-up and then raises the screen's blocker; a failure only speaks its
    // line, so the case stays open for another try.
    if (itemcontroller) itemcontroller->UpWindowClose();
    Serif("薬並べ替え成功");
    if (ScreenController* screen = Screen(); screen && screen->blocker) screen->blocker->SetActive(true);
}

void Stage11::KusuriNg() {
    Serif("薬並べ替え失敗");
}

void Stage11::MedicineGet(eng::GameObject* obj) {
    // Both are tested before anything happens, so the line about getting the medicine is not
    // spoken unless the item was handed over.
    if (!obj || !itemcontroller) return;
    itemcontroller->ItemGet(obj);
    Serif("薬入手");
}

void Stage11::TranceMoveComplete() {
    if (gamecontroller) gamecontroller->MoveBtnHide();
}

}  // namespace soramine
