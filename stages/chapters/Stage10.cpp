/*
 * Moves him by story events, brings up the laptop in timed steps and runs its four-digit password.
 * SendMove and SendPc raise flags that the constructor's triggers turn into a screen move and the
 * PcShow routine. The four LockNo1 ops share TurnDigit, which turns one wheel and tests the whole
 * code after each turn. The right code freezes the fields and sets isadtime, and OnDelayElapsed
 * then shows the unlocked screen.
 */
#include "stages/chapters/Stage10.h"

#include "core/GameController.h"
#include "core/ScreenController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "stages/LockWheels.h"
#include "ui/myFade.h"

namespace soramine {

namespace {

constexpr int kFrontDoor = 2;
constexpr int kHospitalRoom = 6;
constexpr float kScreenFadeSpeed = 0.03f;
// Both waits run in sequence inside PcShow: the laptop begins to fade in 0.2 s after the white
// screen, and the fields appear 1.0 s later, 1.2 s from the start.
constexpr double kPcAfterWhite = 0.2;
constexpr double kFieldsAfterPc = 1.0;

}  // namespace

void Stage10::Describe(eng::ClassBuilder<Stage10>& c) {
    c.Inherit<StageScript>()
        .Field("DumyLock", &Stage10::DumyLock)
        .Field("WhiteScreenObj", &Stage10::WhiteScreenObj)
        .Field("Pc", &Stage10::Pc)
        .Field("Locknums", &Stage10::Locknums)
        .Field("LockSprites", &Stage10::LockSprites)
        .Field("LocknumsObj", &Stage10::LocknumsObj)
        .Op("SendMove", &Stage10::SendMove)
        .Op("SendPc", &Stage10::SendPc)
        .Op("LockNo1_1", &Stage10::LockNo1_1)
        .Op("LockNo1_2", &Stage10::LockNo1_2)
        .Op("LockNo1_3", &Stage10::LockNo1_3)
        .Op("LockNo1_4", &Stage10::LockNo1_4)
        .RoutineOp("PcShow", &Stage10::PcShow);
}

Stage10::Stage10()
    : StageScript(StageShape{.music = "stage_sub",
                             .clearScene = "Stage10_Mini1",
                             .locationMove = LocationMovePlan{.delay = 0.1f, .view = kFrontDoor},
                             .locationMoveAtStart = true}) {
    OnTrigger(TriggerAt::NextRow, isHospitalMove, [this] {
        if (ScreenController* screen = Screen()) screen->ScreenMove(kHospitalRoom);
    });
    OnTrigger(TriggerAt::BlockEnd, isPc, [this] { StartRoutine("PcShow", PcShow()); });
}

void Stage10::TranceMoveComplete() {
    // He never walks about in this chapter: the story moves him.
    if (gamecontroller) gamecontroller->MoveBtnHide();
}

// ---------------------------------------------------------------- the laptop

void Stage10::FadeIn(eng::GameObject* obj) {
    if (!obj) return;
    obj->SetActive(true);
    // The image is made fully transparent before the fade is added, so it rises from nothing
    // instead of flashing at its scene opacity.
    if (auto* image = obj->GetComponent<eng::Image>()) {
        eng::Color c = image->color();
        c.a = 0;
        image->SetColor(c);
    }
    auto* fade = obj->AddComponent<myFade>();
    fade->isFadeIn = true;
    fade->speed = kScreenFadeSpeed;
}

eng::Routine Stage10::PcShow() {
    FadeIn(WhiteScreenObj.get());
    co_await eng::WaitSeconds(kPcAfterWhite);
    FadeIn(Pc.get());
    co_await eng::WaitSeconds(kFieldsAfterPc);
    // FadeIn copes with a missing laptop, but the search for its children below does not, so the
    // reference is tested again after the waits.
    if (!Pc) co_return;
    // The password boxes, and her note on the bezel with them.
    for (const char* field : {"pass1", "pass2", "pass3", "pass4", "passhint"}) {
        if (eng::GameObject* pass = Pc->FindChild(field)) pass->SetActive(true);
    }
}

void Stage10::TurnDigit(int cell) {
    if (frozen_) return;
    // A negative result means no wheel turned: no click, no restart of addTime and no test of the
    // code.
    if (TurnLockWheel(Locknums, LockSprites, LocknumsObj, cell) < 0) return;
    addTime = 0;
    PlaySe("denshi_btn");
    if (!Unlocked()) return;
    isadtime = true;
    // From here TurnDigit returns at once, so the code cannot be turned away during the delay
    // before the login. The loop below also stops the digits from taking taps.
    frozen_ = true;
    for (const auto& digit : LocknumsObj) {
        if (!digit) continue;
        if (auto* image = digit->GetComponent<eng::Image>()) image->SetRaycastTarget(false);
        if (auto* button = digit->GetComponent<eng::Button>()) button->SetInteractable(false);
    }
}

bool Stage10::Unlocked() const {
    // The order is that of LockNo1_1 to LockNo1_4. The wheels start at 0-0-0-0, so the second is
    // already right, and turning it means bringing it back round to 0.
    return LockShows(Locknums, {1, 0, 5, 1});
}

void Stage10::OnDelayElapsed() {
    PlaySe("st10_login");
    Serif("ロック解除");
    if (DumyLock) DumyLock->SetActive(true);
}

}  // namespace soramine
