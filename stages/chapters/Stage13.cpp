/*
 * Carries him home under a black fade, then keeps the delivery box's lock covered until her answer
 * has come by phone. The sheet's events raise flags that the constructor's triggers read at a
 * block's end. Touching a cover asks for the code, and the first opening of the phone starts
 * PhoneMessages, which frees the lock when it ends. isPhoneCloseFlg records that the answer is in,
 * and both the covers and the closing of the phone depend on it.
 */
#include "stages/chapters/Stage13.h"

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/myFade.h"

namespace soramine {

namespace {

constexpr int kEntranceHall = 4;
constexpr int kHospitalRoom = 6;

// Switches only whether the image catches taps; the object stays active and looks the same.
void SetTakesTaps(const eng::Ref<eng::GameObject>& object, bool on) {
    if (!object) return;
    if (auto* image = object->GetComponent<eng::Image>()) image->SetRaycastTarget(on);
}

}  // namespace

void Stage13::Describe(eng::ClassBuilder<Stage13>& c) {
    c.Inherit<PhoneItemStage>()
        .Field("MainBlocker", &Stage13::MainBlocker)
        .Field("BoxClearImage", &Stage13::BoxClearImage)
        .Field("ScreenLamp", &Stage13::ScreenLamp)
        .Field("LapmObj", &Stage13::LapmObj)
        .Field("BlackBg", &Stage13::BlackBg)
        .Field("CloseBtn", &Stage13::CloseBtn)
        .Field("PhoneBtn", &Stage13::PhoneBtn)
        .Field("Blocker", &Stage13::Blocker)
        .Field("Blocker2", &Stage13::Blocker2)
        .Field("Menmessage", &Stage13::Menmessage)
        .Field("Womanmessage", &Stage13::Womanmessage)
        .Op("SendMove", &Stage13::SendMove)
        .Op("SendPhone", &Stage13::SendPhone)
        .Op("SendClear", &Stage13::SendClear)
        .Op("ClearEvent", &Stage13::ClearEvent)
        .Op("OnPointerDownBlokerEvent", &Stage13::OnPointerDownBlokerEvent)
        .Op("NoMove", &Stage13::NoMove)
        .Op("PhoneUpWindowClose", &Stage13::PhoneUpWindowClose)
        .RoutineOp("PhoneMessages", &Stage13::PhoneMessages)
        .RoutineOp("MoveHome", &Stage13::MoveHome);
}

Stage13::Stage13()
    : PhoneItemStage(StageShape{.music = "stage_sub2",
                                .clearScene = "Stage13_Mini1",
                                .locationMove = LocationMovePlan{.delay = 0.1f, .view = kHospitalRoom},
                                .locationMoveAtStart = true}) {
    // In this order: the move home, the covers that ask for the code, the stage's end.
    OnTrigger(TriggerAt::BlockEnd, isSendMove, [this] { StartRoutine("MoveHome", MoveHome()); });
    // Her answer may already be in (the cover was touched through the phone while it came): the
    // covers would then never let the wheels turn again.
    OnTrigger(TriggerAt::BlockEnd, issendPhone, [this] {
        // Until her answer is in, the covers catch the taps meant for the wheels and send them to
        // OnPointerDownBlokerEvent.
        if (!isPhoneCloseFlg) SetCoversTakeTaps(true);
    });
    OnTrigger(TriggerAt::BlockEnd, isSendClear, [this] { EscapeClearEvent(); });
}

// ---------------------------------------------------------------- moving home

eng::Routine Stage13::MoveHome() {
    if (BlackBg) {
        BlackBg->SetActive(true);
        auto* fade = BlackBg->AddComponent<myFade>();
        fade->speed = kBlackFadeSpeed;
        fade->isFadeIn = true;
        fade->fadechain = true;
    }
    // The wait does not watch the fade; it runs beside it. A change to kBlackFadeSpeed therefore
    // needs a look at kMoveHomeSeconds too, or the view may change before the screen is black.
    co_await eng::WaitSeconds(kMoveHomeSeconds);
    // Set before the move is asked for, because TranceMoveComplete reads it to tell this arrival
    // from others.
    is_movecomplete = true;
    if (ScreenController* screen = Screen()) screen->ScreenMove(kEntranceHall);
}

void Stage13::TranceMoveComplete() {
    if (MainBlocker) MainBlocker->SetActive(true);
    // The opening move to the hospital room ends here as well, with the flag still false, so it
    // speaks no line. Clearing the flag below keeps later moves quiet too.
    if (!is_movecomplete) return;
    is_movecomplete = false;
    Serif("家に移動");
}

void Stage13::NoMove() {
    Serif("宅配確認");
}

// ---------------------------------------------------------------- the delivery box

void Stage13::OnPointerDownBlokerEvent(eng::GameObject* /*obj*/) {
    // The request for the code is made once. After it the close button is hidden and the phone
    // button no longer responds, and further touches on the covers do nothing.
    if (isBlokerEvent) return;
    isBlokerEvent = true;
    if (CloseBtn) CloseBtn->SetActive(false);
    if (PhoneBtn) {
        if (auto* button = PhoneBtn->GetComponent<eng::Button>()) button->SetInteractable(false);
    }
    Serif("暗証番号確認");
}

void Stage13::SetCoversTakeTaps(bool on) {
    SetTakesTaps(Blocker, on);
    SetTakesTaps(Blocker2, on);
}

void Stage13::ClearEvent() {
    if (BoxClearImage) BoxClearImage->SetActive(true);
    Serif("箱オープン");
    // The lamp exists twice, in the view and in the close-up, and both must go or one would still
    // be lit beside the open box.
    if (ScreenLamp) world().Destroy(ScreenLamp.get());
    if (LapmObj) world().Destroy(LapmObj.get());
    if (ScreenController* screen = Screen(); screen && screen->blocker) screen->blocker->SetActive(true);
}

// ---------------------------------------------------------------- the phone

void Stage13::OnPhoneScreenOpen() {
    PlaySe("serif_tap2");
    if (!isFirestPhone) return;
    // Cleared before the routine starts, so closing and reopening the phone cannot start the
    // messages a second time.
    isFirestPhone = false;
    StartRoutine("PhoneMessages", PhoneMessages());
}

eng::Routine Stage13::PhoneMessages() {
    // The screen arrives first; later openings find both messages as they were left.
    co_await eng::WaitSeconds(kWindowSeconds + kFirstMessageSeconds);
    // The effects volume is set to full so that the message sounds are heard, and it is left there
    // afterwards.
    Sound().volumeSE.vol = 1.0f;
    PlaySe("stage2send");
    if (Menmessage) Menmessage->SetActive(true);
    co_await eng::WaitSeconds(kMessageGapSeconds);
    if (Womanmessage) Womanmessage->SetActive(true);
    PlaySe("stage2send");
    co_await eng::WaitSeconds(kMessageGapSeconds);
    // Her message appears 2 s after his, and the phone may close 2 s after hers, 4 s after his in
    // all. From this line on PhoneUpWindowClose works and the issendPhone trigger no longer
    // restores the covers.
    isPhoneCloseFlg = true;
    if (PhoneUpWindow) {
        // The screen's background begins to catch taps only now, when closing is allowed.
        if (eng::GameObject* bg = PhoneUpWindow->Find("bg")) {
            if (auto* image = bg->GetComponent<eng::Image>()) image->SetRaycastTarget(true);
        }
    }
    // With the covers no longer catching taps, touches reach the lock's wheels.
    SetCoversTakeTaps(false);
}

void Stage13::PhoneUpWindowClose() {
    if (!isPhoneCloseFlg) return;
    PlaySe("serif_tap2");
    SendPhoneScreenAway({});
}

}  // namespace soramine
