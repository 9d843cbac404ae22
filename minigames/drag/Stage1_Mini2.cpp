/*
 * A drag game in which Hand follows the dragged foam at a tenth of its motion while a wash sound
 * repeats. A release stops the sound and sends both objects home; the win leaves that to
 * Minigame2Clear, which then clears the result.
 */
#include "minigames/drag/Stage1_Mini2.h"

#include "audio/SoundManager.h"
#include "engine/ui/Image.h"

namespace soramine {

namespace {

constexpr eng::Vec2 kHandHome{0, 113};

SweepRule FoamRule() {
    SweepRule rule;
    // The axes count apart, so one diagonal stroke from (-60, -240) to (90, -100) finishes an x
    // and a y sweep and adds 0.06.
    rule.kind = SweepRule::Kind::EachAxis;
    rule.minX = -88, rule.maxX = 113, rule.minY = -263, rule.maxY = -91;
    rule.left = -52, rule.right = 80, rule.bottom = -236, rule.top = -114;
    rule.step = 0.03f;
    rule.home = rule.rest = {13, -197};
    rule.sparkle = {0, 113};
    return rule;
}

}  // namespace

void Stage1_Mini2::Describe(eng::ClassBuilder<Stage1_Mini2>& c) {
    c.Inherit<DragProgressGame>()
        .Field("Sengan", &Stage1_Mini2::Sengan)
        .Field("Hand", &Stage1_Mini2::Hand)
        .Field("baseimage", &Stage1_Mini2::baseimage)
        .Field("basesprite1", &Stage1_Mini2::basesprite1)
        .Field("basesprite2", &Stage1_Mini2::basesprite2)
        .RoutineOp("SenganSeLoop", &Stage1_Mini2::SenganSeLoop)
        .RoutineOp("Minigame2Clear", &Stage1_Mini2::Minigame2Clear);
}

Stage1_Mini2::Stage1_Mini2()
    : DragProgressGame(MiniGameShape{.music = "stage_sub2", .successSound = "drag_clear"}, FoamRule()) {}

void Stage1_Mini2::OnDragEvent() {
    StartWashSound(isSengan);
}

void Stage1_Mini2::OnDraggedTo(eng::Vec2 at) {
    if (!Hand) return;
    Hand->transform().localPosition.x = at.x / 10;
    // The clamp keeps this between 73.7 and 90.9, so the release to kHandHome, at 113, lifts the
    // hand above its whole drag range.
    Hand->transform().localPosition.y = at.y / 10 + 100;
}

void Stage1_Mini2::OnRelease() {
    PosReset();
    StopWashSound(isSengan);
}

void Stage1_Mini2::PosReset() {
    Sound().stopSE("senganloop");
    MoveTo(Sengan.get(), rule().home);
    MoveTo(Hand.get(), kHandHome);
}

void Stage1_Mini2::OnWin() {
    StartRoutine("Minigame2Clear", Minigame2Clear());
}

eng::Routine Stage1_Mini2::Minigame2Clear() {
    // The wash loop may still be sounding during this second, since a release after the win no
    // longer stops it.
    co_await eng::WaitSeconds(1.0);
    Sound().stopSE("senganloop");
    // No wait separates the two stops, so the loop cannot replay the sound between them.
    StopRoutine("SenganSeLoop");
    ResultClear(/*quietMusic=*/true);
    co_await eng::WaitSeconds(1.0);
}

}  // namespace soramine
