/*
 * A wipe game with two ways to the result, winning the wipe or finishing row 12; both test and set
 * isCleared_, so the first one shuts out the other.
 */
#include "minigames/drag/Stage16_Mini1.h"

#include "engine/ui/Image.h"

namespace soramine {

void Stage16_Mini1::Describe(eng::ClassBuilder<Stage16_Mini1>& c) {
    c.Inherit<WipeGame>().Field("Picture1", &WipeGame::first).Field("Picture2", &WipeGame::second);
}

WipeDesign Stage16_Mini1::Design() {
    return WipeDesign{.music = "stage_sub",
                      .minX = -137,
                      .maxX = 141,
                      .minY = -35,
                      .maxY = 129,
                      .home = {141, 129},
                      .sparkle = {0, 40},
                      .step = 0.02f,
                      .fade = 0.02f};
}

void Stage16_Mini1::SerifShowFinishrow(int row) {
    WipeGame::SerifShowFinishrow(row);
    if (row != kClearRow || isCleared_) return;
    isCleared_ = true;
    ResultClear(/*quietMusic=*/true);
}

// The base has already ended the drag by now; after a row clear only WipeGame's own win steps are
// held back.
void Stage16_Mini1::OnWin() {
    if (isCleared_) return;
    isCleared_ = true;
    WipeGame::OnWin();
}

}  // namespace soramine
