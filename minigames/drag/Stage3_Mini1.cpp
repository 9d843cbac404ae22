/*
 * Sets the pedal game up with the default motion, so the wheel speeds up in steps; the marker
 * shows when a dialogue block ends, whichever row it is.
 */
#include "minigames/drag/Stage3_Mini1.h"

namespace soramine {

void Stage3_Mini1::Describe(eng::ClassBuilder<Stage3_Mini1>& c) {
    c.Inherit<TyreGame>().RoutineOp("Minigame1Clear", &Stage3_Mini1::Minigame1Clear);
}

Stage3_Mini1::Stage3_Mini1()
    : TyreGame(MiniGameShape{.music = "escort_mini"}, PedalRule({-11, -308}), TyreMotion{}) {}

void Stage3_Mini1::SerifShowFinishrow(int row) {
    TyreGame::SerifShowFinishrow(row);
    ShowMarker();
}

eng::Routine Stage3_Mini1::Minigame1Clear() {
    co_await RoomClearAfterWait();
}

}  // namespace soramine
