#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "minigames/drag/DragProgressGame.h"

namespace soramine {

// Chapter 1, the face wash: sweep the foam over his face in the mirror, his hands following,
// until the bar is full; that clears the chapter.
class Stage1_Mini2 : public DragProgressGame {
    ENG_COMPONENT(Stage1_Mini2)
public:
    static void Describe(eng::ClassBuilder<Stage1_Mini2>& c);

    Stage1_Mini2();

    eng::Ref<eng::GameObject> Sengan;  // the foam that is dragged
    eng::Ref<eng::GameObject> Hand;    // follows the foam at a tenth of its motion
    bool isSengan = false;             // the wash sound loop runs for this drag

    eng::Routine Minigame2Clear();

protected:
    eng::GameObject* Dragged() const override { return Sengan.get(); }
    void OnDragEvent() override;
    void OnDraggedTo(eng::Vec2 at) override;
    void OnRelease() override;
    void OnProgressStep() override { AlternateBackground(); }
    void OnWin() override;

private:
    void PosReset();
};

}  // namespace soramine
