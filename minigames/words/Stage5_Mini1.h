#pragma once

#include "engine/object/ClassBuilder.h"
#include "minigames/words/WordBubbleGame.h"

namespace soramine {

// Chapter 5 ends at her bedside: she cannot sleep and asks him to say something; tap the kind
// words that float up. Five right words fill the bar.
class Stage5_Mini1 : public WordBubbleGame {
    ENG_COMPONENT(Stage5_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage5_Mini1>& c) { c.Inherit<WordBubbleGame>(); }

    Stage5_Mini1();
};

}  // namespace soramine
