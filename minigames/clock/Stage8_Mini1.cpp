/*
 * A clock game in which clockwise steps thin a shade until it is gone, which runs OnClear once.
 * The clear stops the repeating sound, starts a dialogue block and removes the clock's pieces.
 * That block's events set isSentaku and isEndevent, and the triggers registered in the constructor
 * answer them by fading Landry in and by clearing the result.
 */
#include "minigames/clock/Stage8_Mini1.h"

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "ui/myFade.h"

namespace soramine {

namespace {

constexpr float kPiecesFadeSpeed = 0.03f;
constexpr float kLaundryFadeSpeed = 0.02f;

}  // namespace

void Stage8_Mini1::Describe(eng::ClassBuilder<Stage8_Mini1>& c) {
    c.Inherit<ClockGame>()
        .Field("Landry", &Stage8_Mini1::Landry)
        .Field("MiniGameView", &Stage8_Mini1::MiniGameView)
        .Field("Clock", &Stage8_Mini1::Clock)
        .Op("SendSentaku", &Stage8_Mini1::SendSentaku)
        .Op("SendEndevent", &Stage8_Mini1::SendEndevent)
        .RoutineOp("SentakuSeWait", &Stage8_Mini1::SentakuSeWait)
        .RoutineOp("SentakuSe", &Stage8_Mini1::SentakuSe)
        .RoutineOp("MiniGameViewDeleate", &Stage8_Mini1::MiniGameViewDeleate);
}

Stage8_Mini1::Stage8_Mini1() : ClockGame(MiniGameShape{.music = "stage_sub2"}) {
    // From 0.3 at 0.001 a step, about 300 clockwise steps use up the shade. The count of 1500
    // makes HourAngle start at 150 degrees.
    alpla04 = kShadeStart;
    RotaitonNum = kStartCount;
    OnTrigger(TriggerAt::NextRow, isSentaku, [this] {
        if (!Landry) return;
        auto* fade = Landry->AddComponent<myFade>();
        fade->isFadeIn = true;
        fade->speed = kLaundryFadeSpeed;
    });
    OnTrigger(TriggerAt::BlockEnd, isEndevent, [this] { ResultClear(true); });
}

void Stage8_Mini1::OnGameStart() {
    // No block opens this scene: the hand marker is there from the start.
    ShowMarker();
    StartRoutine("SentakuSeWait", SentakuSeWait());
}

eng::Routine Stage8_Mini1::SentakuSeWait() {
    co_await eng::WaitSeconds(1.0);
    StartRoutine("SentakuSe", SentakuSe());
}

eng::Routine Stage8_Mini1::SentakuSe() {
    // The machine's sound, again and again, until the clear stops it by name.
    for (;;) {
        PlaySe("st8_sentaku");
        co_await eng::WaitSeconds(kMachineEvery);
    }
}

void Stage8_Mini1::OnClockwise() {
    alpla04 -= kShadeStep;
    ShowOpacity(bg.get(), alpla04);
    // The shade stays below zero on later steps, so isClear is what keeps OnClear from running
    // again.
    if (alpla04 < 0 && !isClear) {
        isClear = true;
        OnClear();
    }
}

void Stage8_Mini1::OnClear() {
    // The machine has finished; a clear inside the first second never starts its sound.
    StopRoutine("SentakuSeWait");
    StopRoutine("SentakuSe");
    Serif("ミニゲームクリア");
    if (MiniGameView) {
        // This fade does not destroy the panel when it ends; MiniGameViewDeleate does that a
        // second later.
        auto* fade = MiniGameView->AddComponent<myFade>();
        fade->isFadeOut = true;
        fade->speed = kPiecesFadeSpeed;
    }
    for (const eng::Ref<eng::GameObject>* piece : {&Clock, &Clockmin, &Clockhour, &Maker})
        FadeAway(*piece);
    StartRoutine("MiniGameViewDeleate", MiniGameViewDeleate());
}

void Stage8_Mini1::FadeAway(const eng::Ref<eng::GameObject>& piece) {
    // A piece that already carries a myFade is skipped, so it never gets a second one from here.
    if (!piece || piece->GetComponent<myFade>()) return;
    auto* fade = piece->AddComponent<myFade>();
    fade->isFadeOut = true;
    fade->isFinishDestroy = true;
    fade->speed = kPiecesFadeSpeed;
}

eng::Routine Stage8_Mini1::MiniGameViewDeleate() {
    co_await eng::WaitSeconds(1.0);
    // Tutolialmaker gets no fade in OnClear; it is simply removed here together with the panel.
    for (eng::GameObject* piece : {MiniGameView.get(), Tutolialmaker.get()}) {
        if (piece) world().Destroy(piece);
    }
}

}  // namespace soramine
