/*
 * Gives the keyboard quiz its music and, in question order, the picture name that each right key
 * shows.
 */
#include "minigames/keyboard/Stage10_Mini1.h"

namespace soramine {

void Stage10_Mini1::Describe(eng::ClassBuilder<Stage10_Mini1>& c) {
    c.Inherit<KeyboardGame>();
}

Stage10_Mini1::Stage10_Mini1()
    : KeyboardGame(
          KeyboardShape{.music = "stage_sub",
                        .answers = {"answer_01_07", "answer_02_05", "answer_03_08", "answer_04_06"}}) {}

}  // namespace soramine
