#pragma once

#include "engine/object/ClassBuilder.h"
#include "minigames/messages/MessageExchangeGame.h"

namespace soramine {

// Chapter 2, on the way: she writes that she is waiting, he answers that he is coming; the third
// send clears the chapter at once, and the phone keeps chiming for a while after.
class Stage2_Mini1 : public MessageExchangeGame {
    ENG_COMPONENT(Stage2_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage2_Mini1>& c);

    Stage2_Mini1();

protected:
    void OnSent() override;
};

}  // namespace soramine
