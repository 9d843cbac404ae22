/*
 * A wipe game in which the dragged object leads Hands along, each counted sweep flips four
 * pictures, and the win runs Minigame2Clear. Drag, release and win all act on one sound loop,
 * known by the routine name "SenganSeLoop".
 */
#include "minigames/drag/Stage17_Mini1.h"

#include "audio/SoundManager.h"

namespace soramine {

namespace {

bool Shown(const eng::Ref<eng::GameObject>& object) {
    return object && object->activeSelf();
}

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void Stage17_Mini1::Describe(eng::ClassBuilder<Stage17_Mini1>& c) {
    c.Inherit<WipeGame>()
        .Field("Controll", &WipeGame::Brushi)
        .Field("Hands", &Stage17_Mini1::Hands)
        .Field("Hair01", &Stage17_Mini1::Hair01)
        .Field("Hair02", &Stage17_Mini1::Hair02)
        .Field("Wash01", &Stage17_Mini1::Wash01)
        .Field("Wash02", &Stage17_Mini1::Wash02)
        .RoutineOp("SenganSeLoop", &Stage17_Mini1::SenganSeLoop)
        .RoutineOp("Minigame2Clear", &Stage17_Mini1::Minigame2Clear);
}

// Home and rest differ: a release sends the object to y -239, the win to y -197.
WipeDesign Stage17_Mini1::Design() {
    return WipeDesign{.music = "stage_sub2",
                      .minX = -88,
                      .maxX = 113,
                      .minY = -337,
                      .maxY = -140,
                      .home = {13, -239},
                      .rest = eng::Vec2{13, -197},
                      .sparkle = {0, 60},
                      .step = 0.05f,
                      .fade = 0};
}

void Stage17_Mini1::OnDragEvent() {
    StartWashSound(isSengan);
}

void Stage17_Mini1::OnDraggedTo(eng::Vec2 at) {
    if (!Hands) return;
    // With the drag limits of Design, Hands stays within x -58.8 to -38.7 and y 66.3 to 86.
    // kHandsHome is set separately, not worked out from this formula.
    Hands->transform().localPosition.x = at.x / 10 - 50;
    Hands->transform().localPosition.y = at.y / 10 + 100;
}

void Stage17_Mini1::OnRelease() {
    Sound().stopSE("senganloop");
    MoveTo(Brushi.get(), rule().home);
    MoveTo(Hands.get(), kHandsHome);
    StopWashSound(isSengan);
}

// The hair and the foam take turns: lathered, rinsed, lathered again.
void Stage17_Mini1::OnProgressStep() {
    // Read before anything changes, as the other three pictures follow from it: with Hair01
    // showing, Hair02 and Wash01 come on while Hair01 and Wash02 go off.
    const bool lather = Shown(Hair01);
    Show(Hair01, !lather);
    Show(Hair02, lather);
    Show(Wash01, lather);
    Show(Wash02, !lather);
}

void Stage17_Mini1::OnWin() {
    StartRoutine("Minigame2Clear", Minigame2Clear());
}

eng::Routine Stage17_Mini1::Minigame2Clear() {
    // EndDrag returns at once after a win, so OnRelease will not end the loop; it has to be
    // stopped here.
    StopRoutine("SenganSeLoop");
    Sound().stopSE("senganloop");
    co_await eng::WaitSeconds(1.0);
    ResultClear(/*quietMusic=*/false);
    co_await eng::WaitSeconds(1.0);
}

}  // namespace soramine
