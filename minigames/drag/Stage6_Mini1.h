#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "minigames/drag/TyreGame.h"

namespace soramine {

// Chapter 6 opens on the ride home downhill at dusk: the same pedalling as chapter 3, the wheel
// turning the other way. The ride waits out of sight while "ノベル1" is read; the block's
// "Sendmove" slides it in and the hand marker shows. A full bar goes on into the room.
class Stage6_Mini1 : public TyreGame {
    ENG_COMPONENT(Stage6_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage6_Mini1>& c);

    static constexpr float kSlideSeconds = 1.0f;

    Stage6_Mini1();

    eng::Ref<eng::GameObject> MiniGameView;  // the ride, out of sight until Sendmove
    bool isMove = false;

    // Sheet event: the ride slides in when the block ends.
    void Sendmove() { isMove = true; }
    void SerifShowFinishrow(int row) override;
    eng::Routine Minigame1Clear();

protected:
    void OnWin() override { StartRoutine("Minigame1Clear", Minigame1Clear()); }
};

}  // namespace soramine
