/*
 * A clock game with its own music that shows the marker again after a finished row, whatever its
 * number.
 */
#include "minigames/clock/Stage7_Mini1.h"

namespace soramine {

void Stage7_Mini1::Describe(eng::ClassBuilder<Stage7_Mini1>& c) {
    c.Inherit<ClockGame>();
}

Stage7_Mini1::Stage7_Mini1() : ClockGame(MiniGameShape{.music = "sleep"}) {}

void Stage7_Mini1::SerifShowFinishrow(int row) {
    ClockGame::SerifShowFinishrow(row);
    ShowMarker();
}

}  // namespace soramine
