/*
 * Runs a timing game in which a needle swings without end and a tap on the handle counts only near
 * the top of the swing. Update turns the needle's height into isGuageSucess, TopTouchi checks it
 * and plays the handle's movement, and OnPushDone adds the progress once that movement has ended.
 * A push therefore raises the bar about two seconds after its tap.
 */
#include "minigames/tap/Stage14_Mini1.h"

#include "core/GameController.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace soramine {

namespace {

constexpr float kSwingSeconds = 1.0f;
constexpr float kPushSeconds = 1.0f;

void SetTakesTaps(eng::GameObject* object, bool on) {
    if (auto* image = object->GetComponent<eng::Image>()) image->SetRaycastTarget(on);
}

}  // namespace

void Stage14_Mini1::Describe(eng::ClassBuilder<Stage14_Mini1>& c) {
    c.Inherit<MiniGameScript>()
        .Field("Guage", &Stage14_Mini1::Guage)
        .Field("isGuageSucess", &Stage14_Mini1::isGuageSucess)
        .Field("isCleaeFlg", &Stage14_Mini1::isCleaeFlg)
        .Op("TopTouchi", &Stage14_Mini1::TopTouchi)
        .RoutineOp("Minigame1Clear", &Stage14_Mini1::Minigame1Clear);
}

Stage14_Mini1::Stage14_Mini1() : MiniGameScript(MiniGameShape{.music = "stage_sub2", .viewSeven = false}) {}

void Stage14_Mini1::OnGameStart() {
    ShowMarker();
    if (!Guage) return;
    eng::TweenManager& tw = world().tweens();
    // InSine starts slowly and ends fast, so the two ways differ: the needle is above kHitFrom for
    // only about 0.07 seconds on the way up, but for about 0.3 seconds after it turns down.
    tw.Sequence()
        .Append(tw.MoveLocalY(Guage.get(), kGaugeTop, kSwingSeconds).SetEase(eng::Ease::InSine))
        .Append(tw.MoveLocalY(Guage.get(), kGaugeBottom, kSwingSeconds).SetEase(eng::Ease::InSine))
        .SetLoops(eng::kLoopForever);
}

void Stage14_Mini1::Update(float) {
    isGuageSucess = Guage && Guage->transform().localPosition.y >= kHitFrom;
}

void Stage14_Mini1::TopTouchi(eng::GameObject* obj) {
    if (obj && !obj->destroyPending() && isGuageSucess && !isCleaeFlg) {
        PlaySe("st14_mini");
        // Update sets this flag afresh from the needle's height, so clearing it only stops another
        // tap before the next update; the raycast switch below holds off the later ones.
        isGuageSucess = false;
        // The handle takes no taps while it goes down and comes back up.
        SetTakesTaps(obj, false);
        eng::TweenManager& tw = world().tweens();
        tw.Sequence()
            .Append(tw.MoveLocalY(obj, kHandleDown, kPushSeconds))
            .Append(tw.MoveLocalY(obj, kHandleUp, kPushSeconds))
            .OnComplete([self = eng::Ref<Stage14_Mini1>(this), handle = eng::Ref<eng::GameObject>(obj)] {
                // The movement lasts two seconds, in which the script or the handle may be
                // destroyed; the references are checked so that neither is used after it has gone.
                if (self && handle) self->OnPushDone(handle.get());
            });
    }
    GameController::OnPointterEvent(world(), &gameObject());
}

void Stage14_Mini1::OnPushDone(eng::GameObject* handle) {
    // The handle takes taps again even after the last push; from then on isCleaeFlg turns them
    // away.
    SetTakesTaps(handle, true);
    MoveCnt += kStep;
    ShowProgress();
    // Five steps of 0.2 make exactly 1.0, which is not past it: the sixth push fills the tire.
    if (MoveCnt > 1.0f && !isCleaeFlg) {
        StartRoutine("Minigame1Clear", Minigame1Clear());
        isCleaeFlg = true;
    }
}

eng::Routine Stage14_Mini1::Minigame1Clear() {
    co_await ResultClearAfterWait(/*quietMusic=*/false);
}

}  // namespace soramine
