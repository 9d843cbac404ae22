#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/time/Routine.h"
#include "minigames/drag/TyreGame.h"

namespace soramine {

// Chapter 3 opens on the ride up the long slope to the hospital: pedal round and round; the wheel
// spins faster and faster until he is there, then the chapter's room begins.
class Stage3_Mini1 : public TyreGame {
    ENG_COMPONENT(Stage3_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage3_Mini1>& c);

    Stage3_Mini1();

    // The chapter card's "ノベル1" has been read: the hand marker may show.
    void SerifShowFinishrow(int row) override;
    eng::Routine Minigame1Clear();

protected:
    void OnWin() override { StartRoutine("Minigame1Clear", Minigame1Clear()); }
};

}  // namespace soramine
