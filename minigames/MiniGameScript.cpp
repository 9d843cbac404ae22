/*
 * Runs the start and the endings that the mini-games share. Start plays the shape's music, sets
 * the view number and hands over to the derived game through OnGameStart. During play the derived
 * script calls the helpers for the marker, the progress bar, the win sparkle and the drag
 * position. An ending goes through gamecontroller, either to the result or into the room.
 */
#include "minigames/MiniGameScript.h"

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/ScreenController.h"
#include "engine/scene/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "minigames/markers/TutolialMakerController.h"
#include "ui/SparkleBurst.h"

namespace soramine {

MiniGameScript::MiniGameScript(MiniGameShape shape) : shape_(std::move(shape)) {}

void MiniGameScript::Describe(eng::ClassBuilder<MiniGameScript>& c) {
    c.Inherit<ChapterScript>()
        .Field("tutolialmakercontroller", &MiniGameScript::tutolialmakercontroller)
        .Field("Tutolialmaker", &MiniGameScript::Tutolialmaker)
        .Field("Purogressbar", &MiniGameScript::Purogressbar)
        .Field("MoveCnt", &MiniGameScript::MoveCnt);
}

void MiniGameScript::Start() {
    StartMusic(shape_.music);
    if (shape_.viewSeven) {
        if (ScreenController* screen = Screen()) screen->now_screen = 7;
    }
    // The hook comes last, so a derived game finds the view number already set.
    OnGameStart();
}

void MiniGameScript::ResultClear(bool quietMusic) {
    if (gamecontroller) gamecontroller->OnStageClearEvent();
    if (quietMusic) Sound().volumeBGM.vol = 0.1f;
    PlaySe("result");
}

// The second wait keeps the routine running after the result, so it ends about 2 s after it began.
eng::Routine MiniGameScript::ResultClearAfterWait(bool quietMusic) {
    co_await eng::WaitSeconds(1.0);
    ResultClear(quietMusic);
    co_await eng::WaitSeconds(1.0);
}

void MiniGameScript::RoomClear() {
    if (gamecontroller) gamecontroller->OnStageClearEventToEscape();
}

eng::Routine MiniGameScript::RoomClearAfterWait() {
    co_await eng::WaitSeconds(1.0);
    RoomClear();
}

void MiniGameScript::ShowMarker() {
    if (Tutolialmaker) Tutolialmaker->SetActive(true);
}

void MiniGameScript::SetMarkerActing(bool acting) {
    if (tutolialmakercontroller) tutolialmakercontroller->isDrag = acting;
}

void MiniGameScript::SuccessBeat(eng::GameObject* parent, eng::Vec2 at) {
    // The sound doesn't depend on the parent: without one the win is heard but no sparkle appears.
    if (!shape_.successSound.empty()) PlaySe(shape_.successSound);
    if (!parent) return;
    eng::GameObject& burst = world().CreateObject("SuccessSparkle", parent);
    // In front of everything else in the view.
    burst.transform().localPosition = {at.x, at.y, 0};
    burst.AddComponent<SparkleBurst>();
}

void MiniGameScript::ShowProgress() {
    if (Purogressbar) Purogressbar->SetFillAmount(MoveCnt);
}

std::optional<eng::Vec2> MiniGameScript::PointerInParentSpace(const eng::GameObject& object) const {
    const eng::PointerEvent* event = eng::EventSystem::Current(world());
    if (!event) return std::nullopt;
    const eng::Camera* camera = eng::Camera::Main(world());
    eng::Vec2 point = camera ? camera->ScreenToWorldPoint(event->screen) : event->canvas;
    if (const eng::GameObject* parent = object.parent()) {
        // A parent matrix without an inverse, such as one scaled to zero on an axis, yields no
        // point. An object without a parent gets the world point.
        std::optional<eng::Affine> toLocal = parent->WorldMatrix().Inverse();
        if (!toLocal) return std::nullopt;
        point = toLocal->Apply(point);
    }
    return point;
}

}  // namespace soramine
