#pragma once

#include "engine/object/ClassBuilder.h"
#include "minigames/drag/WipeGame.h"

namespace soramine {

// Chapter 18, her unfinished canvas: he brushes himself in beside her, side to side, until the
// blank place is painted; that clears the chapter.
class Stage18_Mini1 : public WipeGame {
    ENG_COMPONENT(Stage18_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage18_Mini1>& c);

    static WipeDesign Design();

    Stage18_Mini1() : WipeGame(Design()) {}
};

}  // namespace soramine
