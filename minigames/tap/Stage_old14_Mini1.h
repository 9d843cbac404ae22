#pragma once

#include "engine/object/ClassBuilder.h"
#include "minigames/MiniGameScript.h"

namespace soramine {

// The mini-game script that came with the other version of chapter 14: it only starts the music.
// Its "AfterClearEvent" would once have taken the player to chapter 2; that message goes to the
// after story, and the chapter is left to it.
class Stage_old14_Mini1 : public MiniGameScript {
    ENG_COMPONENT(Stage_old14_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage_old14_Mini1>& c);

    Stage_old14_Mini1();

    void AfterClearEvent();
    void SerifShowFinishrow(int) override {}
};

}  // namespace soramine
