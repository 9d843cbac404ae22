#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "stages/StageScript.h"

namespace soramine {

// Chapter 12, her magazine: it is in the locked bottom drawer of her bedside chest, and the
// number is on a note in the top drawer, written backwards. The open drawer gives the magazine,
// and then she wants the sushi he brought.
class Stage12 : public StageScript {
    ENG_COMPONENT(Stage12)
public:
    static void Describe(eng::ClassBuilder<Stage12>& c);

    Stage12();

    eng::Ref<eng::GameObject> Chest;      // the chest's close-up with the bottom drawer open
    eng::Ref<eng::GameObject> ChestMask;  // over the chest in the room once the drawer is open

    // From Chest07Bottom, once its wheels read 9-4-6-8-8.
    void ClearEvent();
    // From Chest07: the magazine in the open drawer.
    void ZasshiGet();
};

}  // namespace soramine
