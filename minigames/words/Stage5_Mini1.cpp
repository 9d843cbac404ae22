/*
 * Sets up the shared word game at a slow pace: at most six bubbles, one spawn attempt a second,
 * and the same sound for right and wrong words.
 */
#include "minigames/words/Stage5_Mini1.h"

namespace soramine {

Stage5_Mini1::Stage5_Mini1()
    : WordBubbleGame(WordShape{.music = "sleep",
                               .maxnum = 6,
                               .wordCount = 10,
                               .interval = 1.0f,
                               .rightStep = 0.2f,
                               .rightSound = "sleepbtn",
                               .wrongSound = "sleepbtn"}) {}

}  // namespace soramine
