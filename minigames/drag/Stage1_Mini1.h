#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "minigames/drag/DragProgressGame.h"

namespace soramine {

// Chapter 1, the dryer: sweep the dryer over her hair until the bar is full, then on to the
// face wash.
class Stage1_Mini1 : public DragProgressGame {
    ENG_COMPONENT(Stage1_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage1_Mini1>& c);

    Stage1_Mini1();

    eng::Ref<eng::GameObject> Dryer;
    bool isDryer = false;  // the dryer sound runs for this drag

    void DrtyerPosReset();
    eng::Routine Minigame1Clear();

protected:
    eng::GameObject* Dragged() const override { return Dryer.get(); }
    void OnDragEvent() override;
    void OnRelease() override;
    void OnProgressStep() override { AlternateBackground(); }
    void OnWin() override;
};

}  // namespace soramine
