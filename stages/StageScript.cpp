/*
 * Runs a room stage from its start to its clear, steered by the StageShape given to the
 * constructor. Start applies the shape and then calls OnStageStart, so a derived stage begins with
 * music and start view already set. During play, RestartDelay arms a one-second count that Update
 * carries to OnDelayElapsed. At the end EscapeClearEvent picks the result or another scene.
 * FadeOutCover is a separate path that holds the screen until a cover has gone and then continues
 * the story.
 */
#include "stages/StageScript.h"

#include <algorithm>
#include <limits>

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenario/SerifController.h"
#include "ui/myFade.h"

namespace soramine {

namespace {

constexpr float kCoverFadeSpeed = 0.01f;
constexpr eng::Vec3 kSmallSerifAreaAt{0, -447.2076f, 0};
constexpr eng::Vec2 kSmallSerifAreaSize{511.9999f, 92.86916f};

}  // namespace

StageScript::StageScript(StageShape shape) : shape_(std::move(shape)) {}

void StageScript::Describe(eng::ClassBuilder<StageScript>& c) {
    c.Inherit<ChapterScript>()
        .Field("serifcontroller", &StageScript::serifcontroller)
        .Field("itemcontroller", &StageScript::itemcontroller)
        .Op("EscapeClearEvent", &StageScript::EscapeClearEvent)
        .Op("LocationMove", &StageScript::LocationMove)
        .RoutineOp("LocationMove", &StageScript::LocationMoveRoutine)
        .RoutineOp("AlermSeWait", &StageScript::AlermSeWait);
}

// A derived class that overrides this without calling it loses the music, the start view and the
// start-up routines; OnStageStart is the hook for additions.
void StageScript::Start() {
    StartMusic(shape_.music);
    if (shape_.startView) {
        // Only the current view's number is written; no view move is requested here.
        if (ScreenController* screen = Screen()) screen->now_screen = *shape_.startView;
    }
    if (shape_.alarmAtStart) StartRoutine("AlermSeWait", AlermSeWait());
    if (shape_.locationMove && shape_.locationMoveAtStart)
        StartRoutine("LocationMove", LocationMoveRoutine());
    OnStageStart();
}

// Infinity means no change is due while the delay is unarmed. Once armed it is the time left: with
// addTime at 0.25 the answer is 0.75, and never below 0.
double StageScript::NextChangeIn() const {
    if (!isadtime) return std::numeric_limits<double>::infinity();
    return std::max(0.0, 1.0 - static_cast<double>(addTime));
}

// With steps of 0.4 s the count reads 0.4, 0.8, 1.2, and the follow-up runs on the third step.
void StageScript::Update(float dt) {
    if (!isadtime) return;
    addTime += dt;
    if (addTime < 1.0f) return;
    // Disarmed before the follow-up, so OnDelayElapsed may call RestartDelay(true) and have the
    // new delay survive.
    isadtime = false;
    OnDelayElapsed();
}

// A wrong check only sets the count back to 0. It does not disarm, so a delay already running
// starts its second over.
void StageScript::RestartDelay(bool solved) {
    addTime = 0;
    if (solved) isadtime = true;
}

// ---------------------------------------------------------------- start-up routines

void StageScript::LocationMove() {
    if (shape_.locationMove) StartRoutine("LocationMove", LocationMoveRoutine());
}

// Having no plan is tested again here because Describe also exposes the routine directly, without
// going through LocationMove.
eng::Routine StageScript::LocationMoveRoutine() {
    if (!shape_.locationMove) co_return;
    // Copied into the coroutine, so the values stay the same across the wait.
    const LocationMovePlan plan = *shape_.locationMove;
    if (plan.delay > 0)
        co_await eng::WaitSeconds(plan.delay);
    else
        co_await eng::NextFrame();
    if (plan.hideMoveButtons && gamecontroller) gamecontroller->MoveBtnHide();
    if (ScreenController* screen = Screen()) {
        if (plan.fade)
            screen->ScreenMove(plan.view);
        else
            screen->ScreenMoveNoFade(plan.view);
    }
    // Independent of the move above: the items are frozen even when there is no screen controller.
    if (plan.freezeItems && itemcontroller) itemcontroller->ItemAllInteractableNO();
}

eng::Routine StageScript::AlermSeWait() {
    co_await eng::WaitSeconds(3.0);
    Sound().volumeSE.vol = 0.2f;
    PlaySe("st5_alerm");
}

// ---------------------------------------------------------------- the stage's end

void StageScript::EscapeClearEvent() {
    log().Write("EscapeClearEvent");
    // The clear bookkeeping and result sound in ClearToResult are skipped when the stage hands
    // over to another scene.
    if (shape_.clearScene.empty())
        ClearToResult();
    else
        HandOver(shape_.clearScene);
}

void StageScript::ClearToResult() {
    if (gamecontroller) gamecontroller->OnStageClearEvent();
    Sound().volumeBGM.vol = 0.1f;
    PlaySe("result");
}

// ---------------------------------------------------------------- shared room pieces

void StageScript::FadeOutCover(const eng::Ref<eng::GameObject>& cover, std::function<void()> whenGone) {
    // A missing cover, one already being destroyed, or one without an Image counts as gone, and
    // the hold is never taken in that case.
    eng::GameObject* object = cover.get();
    if (!object || object->destroyPending() || !object->GetComponent<eng::Image>()) {
        whenGone();
        return;
    }
    // Already fading: its own end runs the follow-up.
    if (object->GetComponent<myFade>()) return;
    // Nothing under the cover takes a tap while it fades, and the move arrows are not drawn over
    // it: what follows the cover plays in the view the cover opened on.
    HoldScreenForCover(true);
    auto* fade = object->AddComponent<myFade>();
    fade->speed = kCoverFadeSpeed;
    fade->isFadeOut = true;
    fade->isFinishDestroy = true;
    // The callback holds a reference to the script and does nothing if the script is gone. The
    // screen is released before whenGone runs, so the follow-up may take a hold of its own without
    // it being undone here.
    fade->onCompleteFadeOut = [self = eng::Ref<StageScript>(this), whenGone = std::move(whenGone)] {
        if (!self) return;
        self->HoldScreenForCover(false);
        whenGone();
    };
}

// Calls must come in pairs, on then off, or the move buttons' area stays hidden.
void StageScript::HoldScreenForCover(bool on) {
    if (serifcontroller) serifcontroller->HoldScreen(on);
    if (!gamecontroller) return;
    if (on)
        gamecontroller->MoveBtnparentHidden();
    else
        gamecontroller->MoveBtnparentActive();
}

void StageScript::ShrinkSerifArea(eng::GameObject* area) {
    if (!area) return;
    area->transform().localPosition = kSmallSerifAreaAt;
    auto* rect = area->GetComponent<eng::RectTransform>();
    // The size needs a RectTransform, so one is added when the area has none.
    if (!rect) rect = area->AddComponent<eng::RectTransform>();
    rect->SetSize(kSmallSerifAreaSize);
    log().Line("Width: ", rect->size().x);
    log().Line("Height: ", rect->size().y);
}

eng::GameObject* StageScript::SelectedItem() const {
    return itemcontroller ? itemcontroller->ItemFocusObj.get() : nullptr;
}

// An empty string means no selection, so callers can compare names without a null check.
std::string StageScript::SelectedItemName() const {
    eng::GameObject* item = SelectedItem();
    return item ? item->name() : std::string();
}

}  // namespace soramine
