#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "minigames/clock/ClockGame.h"

namespace soramine {

// Chapter 8 ends while the washing machine runs: he turns the clock, the morning shade over the
// dressing room lifts a little with every clockwise step, and once it is gone the clock is put
// away and a block tells of the washing hung out together; its end clears the chapter.
class Stage8_Mini1 : public ClockGame {
    ENG_COMPONENT(Stage8_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage8_Mini1>& c);

    // The shade starts light and goes in steps ten times finer than the day clock's.
    static constexpr float kShadeStart = 0.3f;
    static constexpr float kShadeStep = 0.001f;
    static constexpr int kStartCount = 1500;
    static constexpr float kMachineEvery = 2.4f;  // seconds between the machine's sounds

    Stage8_Mini1();

    eng::Ref<eng::GameObject> Landry;        // the washing hung out, faded in by the block
    eng::Ref<eng::GameObject> MiniGameView;  // the panel behind the clock
    eng::Ref<eng::GameObject> Clock;         // the clock face
    bool isSentaku = false;
    bool isEndevent = false;

    // Sheet events of "ミニゲームクリア".
    void SendSentaku() { isSentaku = true; }
    void SendEndevent() { isEndevent = true; }

    eng::Routine SentakuSeWait();
    eng::Routine SentakuSe();
    eng::Routine MiniGameViewDeleate();

protected:
    void OnGameStart() override;
    void OnClockwise() override;
    // Whole degrees: one every ten net steps.
    float HourAngle() const override { return static_cast<float>(RotaitonNum / 10); }
    void OnClear() override;

private:
    void FadeAway(const eng::Ref<eng::GameObject>& piece);
};

}  // namespace soramine
