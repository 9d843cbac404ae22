#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/time/Routine.h"
#include "minigames/clock/ClockGame.h"

namespace soramine {

// Chapter 13 ends on the long night of messages: her phone messages keep buzzing while he turns
// the clock hands, fall quiet once he has turned far enough, and the night turns to morning.
class Stage13_Mini2 : public ClockGame {
    ENG_COMPONENT(Stage13_Mini2)
public:
    static void Describe(eng::ClassBuilder<Stage13_Mini2>& c);

    static constexpr double kBuzzSeconds = 2.0;

    Stage13_Mini2();

    bool isSestop = false;  // the buzzing has been stopped for good

    void SerifShowFinishrow(int row) override;

    // Every 2 s the phone buzzes again, until the buzzing is stopped.
    eng::Routine PhoneSesend();

protected:
    // No block is ever played in this scene, so the hand marker is shown as the game starts.
    void OnGameStart() override;
    void OnFadingStep() override;
};

}  // namespace soramine
