#pragma once

#include "engine/object/ClassBuilder.h"
#include "minigames/keyboard/KeyboardGame.h"

namespace soramine {

// Chapter 10 ends on her quiz, which takes over his laptop before his work: four questions
// about her, answered on a keyboard of pictures.
class Stage10_Mini1 : public KeyboardGame {
    ENG_COMPONENT(Stage10_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage10_Mini1>& c);

    Stage10_Mini1();
};

}  // namespace soramine
