#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "minigames/drag/WipeGame.h"

namespace soramine {

// Chapter 17, her hair: before he may give her the card she asks him to wash her hair. Sweep the
// foam side to side over it, his hands following; every sweep swaps the hair and the foam
// pictures, and the 20th clears the chapter.
class Stage17_Mini1 : public WipeGame {
    ENG_COMPONENT(Stage17_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage17_Mini1>& c);

    static WipeDesign Design();
    static constexpr eng::Vec2 kHandsHome{-44, 79};

    Stage17_Mini1() : WipeGame(Design()) {}

    eng::Ref<eng::GameObject> Hands;           // follows the foam at a tenth of its motion
    eng::Ref<eng::GameObject> Hair01, Hair02;  // her hair, the two pictures that alternate
    eng::Ref<eng::GameObject> Wash01, Wash02;  // the foam on it, alternating with the hair
    bool isSengan = false;                     // the wash sound loop runs for this drag

    eng::Routine Minigame2Clear();

protected:
    void OnDragEvent() override;
    void OnDraggedTo(eng::Vec2 at) override;
    void OnRelease() override;
    void OnProgressStep() override;
    void OnWin() override;
};

}  // namespace soramine
