/*
 * Runs the waking scene from two sheet events, each of which raises a flag that is acted on when
 * the block ends. One fades out the dark and then calls Wake, which hides the move buttons, starts
 * the next lines and shrinks the text window. The other frees the item bar.
 */
#include "stages/chapters/Stage22.h"

#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"

namespace soramine {

namespace {

constexpr int kHospitalRoom = 6;

}  // namespace

void Stage22::Describe(eng::ClassBuilder<Stage22>& c) {
    c.Inherit<StageScript>()
        .Field("SerifArea", &Stage22::SerifArea)
        .Field("Bgblack", &Stage22::Bgblack)
        .Op("Sendbgblack", &Stage22::Sendbgblack)
        .Op("SendItemOn", &Stage22::SendItemOn)
        .Op("OnDressSucess", &Stage22::OnDressSucess);
}

Stage22::Stage22()
    : StageScript(StageShape{
          .music = "stage_sub",
          .locationMove =
              LocationMovePlan{.delay = 0.1f, .view = kHospitalRoom, .fade = true, .freezeItems = true},
          .locationMoveAtStart = true}) {
    // The dark lifts first; "スタート" waits for it, while a SendItemOn in the same block frees the
    // bar at once.
    OnTrigger(TriggerAt::BlockEnd, isSendbgblack, [this] { FadeOutCover(Bgblack, [this] { Wake(); }); });
    // The move into the room is set up with freezeItems, and this is the step that makes the bar
    // usable again.
    OnTrigger(TriggerAt::BlockEnd, isSendItemOn, [this] {
        if (itemcontroller) itemcontroller->ItemAllInteractableYES();
    });
}

void Stage22::Wake() {
    if (gamecontroller) gamecontroller->MoveBtnHide();
    Serif("スタート");
    if (ScreenController* screen = Screen()) screen->BlockerShow();
    ShrinkSerifArea(SerifArea.get());
}

void Stage22::OnDressSucess() {
    Serif("ドレス解錠");
}

}  // namespace soramine
