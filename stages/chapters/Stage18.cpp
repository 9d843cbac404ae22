/*
 * Opens a paint box once to reveal the detail inside, and speaks a line when the picture puzzle is
 * solved. Ending the room is deferred: the sheet event only raises isSendclear, and the trigger
 * set in the constructor calls EscapeClearEvent at the block's end.
 */
#include "stages/chapters/Stage18.h"

#include "core/GameController.h"
#include "engine/ui/Image.h"

namespace soramine {

namespace {

constexpr int kHospitalRoom = 6;

}  // namespace

void Stage18::Describe(eng::ClassBuilder<Stage18>& c) {
    c.Inherit<StageScript>()
        .Field("Paints", &Stage18::Paints)
        .Op("Sendclear", &Stage18::Sendclear)
        .Op("OnPictureSucess", &Stage18::OnPictureSucess)
        .Op("OnPointerDownOpenPaintsEvent", &Stage18::OnPointerDownOpenPaintsEvent);
}

Stage18::Stage18()
    : StageScript(
          StageShape{.music = "stage_sub2",
                     .clearScene = "Stage18_Mini1",
                     .locationMove = LocationMovePlan{.delay = 0.1f, .view = kHospitalRoom, .fade = true}}) {
    OnTrigger(TriggerAt::BlockEnd, isSendclear, [this] { EscapeClearEvent(); });
}

void Stage18::OnPictureSucess() {
    Serif("picture正解");
}

void Stage18::OnPointerDownOpenPaintsEvent(eng::GameObject* obj) {
    GameController::OnPointterEvent(world(), obj);
    // Tested after the controller call, so later taps still reach GameController but do not repeat
    // the reveal or its sound.
    if (isSucces) return;
    isSucces = true;
    if (Paints) {
        if (auto* image = Paints->GetComponent<eng::Image>()) image->SetRaycastTarget(false);
        if (eng::GameObject* detail = Paints->FindChild("detail")) detail->SetActive(true);
    }
    PlaySe("decision28");
}

}  // namespace soramine
