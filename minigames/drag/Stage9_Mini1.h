#pragma once

#include "engine/object/ClassBuilder.h"
#include "minigames/drag/WipeGame.h"

namespace soramine {

// Chapter 9, her shoes by the door: brush the dust off them, side to side, until they look as
// they did when she last wore them; that clears the chapter.
class Stage9_Mini1 : public WipeGame {
    ENG_COMPONENT(Stage9_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage9_Mini1>& c);

    static WipeDesign Design();

    Stage9_Mini1() : WipeGame(Design()) {}
};

}  // namespace soramine
