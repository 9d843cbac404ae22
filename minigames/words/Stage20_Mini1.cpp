#include "minigames/words/Stage20_Mini1.h"

namespace soramine {

// A wrong word is silent here: only the right ones sparkle.
Stage20_Mini1::Stage20_Mini1()
    : WordBubbleGame(WordShape{.music = "stage_sub2",
                               .maxnum = 10,
                               .wordCount = 7,
                               .interval = 0.1f,
                               .rightStep = 0.04f,
                               .rightSound = "kirari",
                               .wrongSound = ""}) {}

}  // namespace soramine
