#pragma once

#include "engine/object/ClassBuilder.h"
#include "minigames/clock/ClockGame.h"

namespace soramine {

// Chapter 7 ends on an ordinary day going by: he turns the clock hands and the view from the
// window goes from morning to evening to night, then the result comes up.
class Stage7_Mini1 : public ClockGame {
    ENG_COMPONENT(Stage7_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage7_Mini1>& c);

    Stage7_Mini1();

    void SerifShowFinishrow(int row) override;

protected:
    // No block is ever played in this scene, so the hand marker is shown as the game starts.
    void OnGameStart() override { ShowMarker(); }
};

}  // namespace soramine
