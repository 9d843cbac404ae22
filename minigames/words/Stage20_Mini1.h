#pragma once

#include "engine/object/ClassBuilder.h"
#include "minigames/words/WordBubbleGame.h"

namespace soramine {

// Chapter 20 ends at his desk: the words of his vows float up, and he catches the true ones.
// Bubbles come fast and many; each right word fills a little of the bar, a wrong one takes a lot
// back, and 25 right words fill it.
class Stage20_Mini1 : public WordBubbleGame {
    ENG_COMPONENT(Stage20_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage20_Mini1>& c) { c.Inherit<WordBubbleGame>(); }

    Stage20_Mini1();
};

}  // namespace soramine
