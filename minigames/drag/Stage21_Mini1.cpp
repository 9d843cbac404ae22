#include "minigames/drag/Stage21_Mini1.h"

#include "engine/ui/Image.h"

namespace soramine {

void Stage21_Mini1::Describe(eng::ClassBuilder<Stage21_Mini1>& c) {
    c.Inherit<TyreGame>()
        .Field("Hair", &Stage21_Mini1::Hair)
        .Field("hairsprites", &Stage21_Mini1::hairsprites)
        .RoutineOp("HairAnimation", &Stage21_Mini1::HairAnimation)
        .RoutineOp("Minigame1Clear", &Stage21_Mini1::Minigame1Clear);
}

Stage21_Mini1::Stage21_Mini1()
    : TyreGame(MiniGameShape{.music = "escort_mini"}, PedalRule({-118, -383}),
               TyreMotion{.direction = -1,
                          .sceneryExtra = 1,
                          .wrapAt = 1561,
                          .wrapTo = 752,
                          .speedsUp = false,
                          .fixedSpeed = 4}) {}

void Stage21_Mini1::OnGameStart() {
    // Nothing plays a block in this scene, so the marker cannot wait for one to end: it shows from
    // the start, as in the other games where that happens.
    ShowMarker();
}

void Stage21_Mini1::SerifShowFinishrow(int row) {
    TyreGame::SerifShowFinishrow(row);
    ShowMarker();
}

void Stage21_Mini1::OnProgressStep() {
    const bool first = lv == 0;
    TyreGame::OnProgressStep();
    if (first) StartRoutine("HairAnimation", HairAnimation());
}

eng::Routine Stage21_Mini1::HairAnimation() {
    while (true) {
        co_await eng::WaitSeconds(kHairSeconds);
        if (cnt < 0 || static_cast<std::size_t>(cnt) >= hairsprites.size()) cnt = 0;
        if (Hair && !hairsprites.empty()) Hair->SetSprite(hairsprites[static_cast<std::size_t>(cnt)]);
        cnt = cnt >= 3 ? 0 : cnt + 1;
    }
}

eng::Routine Stage21_Mini1::Minigame1Clear() {
    co_await ResultClearAfterWait(/*quietMusic=*/true);
}

}  // namespace soramine
