/*
 * Carries an online purchase from the buy button to a four-digit code and the completed page.
 * BuyBtn raises a flag and starts a line, and the trigger set in the constructor opens the code
 * area at the block's end. Digit turns count only while that area takes taps, and each one
 * restarts the delay with the current verdict on the code. When the delay elapses, the pages are
 * swapped and the code is closed again.
 */
#include "stages/chapters/Stage20.h"

#include "core/ItemController.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "stages/LockWheels.h"

namespace soramine {

namespace {

constexpr int kHospitalRoom = 6;
constexpr const char* kTapArea = "TapArea";

void SetTakesTaps(const eng::Ref<eng::GameObject>& object, bool on) {
    if (!object) return;
    if (auto* image = object->GetComponent<eng::Image>()) image->SetRaycastTarget(on);
}

void SetShown(const eng::Ref<eng::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void Stage20::Describe(eng::ClassBuilder<Stage20>& c) {
    c.Inherit<StageScript>()
        .Field("CompleteView", &Stage20::CompleteView)
        .Field("BaseView", &Stage20::BaseView)
        .Field("BuyView", &Stage20::BuyView)
        .Field("PcUpWindow", &Stage20::PcUpWindow)
        .Field("Locknums", &Stage20::Locknums)
        .Field("LockSprites", &Stage20::LockSprites)
        .Field("LocknumsObj", &Stage20::LocknumsObj)
        .Op("SendPcray", &Stage20::SendPcray)
        .Op("PcviewSuccess", &Stage20::PcviewSuccess)
        .Op("BuyBtn", &Stage20::BuyBtn)
        .Op("PcUpWindowClose", &Stage20::PcUpWindowClose)
        .Op("LockNo1", &Stage20::LockNo1)
        .Op("LockNo2", &Stage20::LockNo2)
        .Op("LockNo3", &Stage20::LockNo3)
        .Op("LockNo4", &Stage20::LockNo4);
}

Stage20::Stage20()
    : StageScript(
          StageShape{.music = "stage_sub2",
                     .clearScene = "Stage20_Mini1",
                     .locationMove = LocationMovePlan{.delay = 0.1f, .view = kHospitalRoom, .fade = true}}) {
    OnTrigger(TriggerAt::BlockEnd, isSendPcray, [this] { SetCodeOpen(true); });
}

void Stage20::PcviewSuccess() {
    SetTakesTaps(BuyView, true);
}

void Stage20::BuyBtn() {
    SetTakesTaps(BuyView, false);
    SetShown(BuyView, false);
    // Raised before the line starts, so the flag is already set when its block ends. The line is
    // "PCView" the first time and "PCView2" after that.
    isSendPcray = true;
    Serif(isPCView_syokai ? "PCView2" : "PCView");
    isPCView_syokai = true;
}

void Stage20::PcUpWindowClose() {
    if (!PcUpWindow) return;
    world()
        .tweens()
        .MoveLocalY(PcUpWindow.get(), kScreenAwayY, kScreenSeconds)
        .OnComplete([self = eng::Ref<Stage20>(this)] {
            if (!self) return;
            SetShown(self->PcUpWindow, false);
            SetShown(self->BuyView, true);
            if (self->itemcontroller) {
                self->itemcontroller->ItemAllInteractableYES();
                self->itemcontroller->UPWindowCloseBtnShow();
            }
        });
}

// Open means that the area exists, its image takes taps and it is active together with its
// parents. A missing window, child or image counts as closed.
bool Stage20::CodeOpen() const {
    eng::GameObject* area = PcUpWindow ? PcUpWindow->FindChild(kTapArea) : nullptr;
    const auto* image = area ? area->GetComponent<eng::Image>() : nullptr;
    return image && image->raycastTarget() && area->activeInHierarchy();
}

void Stage20::SetCodeOpen(bool on) {
    if (!PcUpWindow) return;
    if (eng::GameObject* area = PcUpWindow->FindChild(kTapArea)) {
        if (auto* image = area->GetComponent<eng::Image>()) image->SetRaycastTarget(on);
    }
}

void Stage20::TurnDigit(int cell) {
    // The digits sit on the code's page: while it takes no taps they do not turn either.
    if (!CodeOpen()) return;
    // A negative result means no turn to act on, so there is no sound and the delay is left alone.
    if (TurnLockWheel(Locknums, LockSprites, LocknumsObj, cell) < 0) return;
    PlaySe("denshi_btn");
    // Reads cells 0 to 3, so Locknums needs at least four entries.
    log().Line("Stage20 code ", Locknums[0], " ", Locknums[1], " ", Locknums[2], " ", Locknums[3]);
    RestartDelay(CodeRight());
}

bool Stage20::CodeRight() const {
    return LockShows(Locknums, {2, 1, 1, 9});
}

// Does not test the digits again; it relies on the verdict given to RestartDelay. Closing the code
// makes later calls to TurnDigit return at once, so the finished page cannot be solved twice.
void Stage20::OnDelayElapsed() {
    SetShown(BaseView, false);
    SetShown(CompleteView, true);
    Serif("購入完了");
    SetCodeOpen(false);
    PlaySe("st10_login");
}

}  // namespace soramine
