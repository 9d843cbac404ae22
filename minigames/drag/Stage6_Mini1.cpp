/*
 * Holds the pedalling view back until a block that called Sendmove has ended, then starts the
 * slide and shows the marker.
 */
#include "minigames/drag/Stage6_Mini1.h"

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace soramine {

void Stage6_Mini1::Describe(eng::ClassBuilder<Stage6_Mini1>& c) {
    c.Inherit<TyreGame>()
        .Field("MiniGameView", &Stage6_Mini1::MiniGameView)
        .Op("Sendmove", &Stage6_Mini1::Sendmove)
        .RoutineOp("Minigame1Clear", &Stage6_Mini1::Minigame1Clear);
}

Stage6_Mini1::Stage6_Mini1()
    : TyreGame(MiniGameShape{.music = "stage_sub2"}, PedalRule({-11, -308}), TyreMotion{.direction = 1}) {}

void Stage6_Mini1::SerifShowFinishrow(int row) {
    TyreGame::SerifShowFinishrow(row);
    // Sendmove arms this during a block and it is used up here, so a block that ends without it
    // leaves the view alone.
    if (!isMove) return;
    isMove = false;
    if (MiniGameView) world().tweens().MoveLocal(MiniGameView.get(), {0, 0, 10}, kSlideSeconds);
    ShowMarker();
}

eng::Routine Stage6_Mini1::Minigame1Clear() {
    co_await RoomClearAfterWait();
}

}  // namespace soramine
