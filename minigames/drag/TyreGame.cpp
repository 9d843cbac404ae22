/*
 * Turns counted sweeps of the pedal into motion. Each progress step sets the speed and raises the
 * sweep count; Update, idle until the first of them, then moves the tyre and the scenery by a
 * fixed amount per call.
 */
#include "minigames/drag/TyreGame.h"

namespace soramine {

TyreGame::TyreGame(MiniGameShape shape, SweepRule rule, TyreMotion motion)
    : DragProgressGame(std::move(shape), rule), motion_(motion) {}

void TyreGame::Describe(eng::ClassBuilder<TyreGame>& c) {
    c.Inherit<DragProgressGame>()
        .Field("Maker", &TyreGame::Maker)
        .Field("Tire", &TyreGame::Tire)
        .Field("bg", &TyreGame::bg);
}

SweepRule PedalRule(eng::Vec2 home) {
    SweepRule rule;
    rule.kind = SweepRule::Kind::AllFour;
    rule.minX = -274, rule.maxX = 280, rule.minY = -416, rule.maxY = 17;
    rule.left = -35, rule.right = 30, rule.bottom = -243, rule.top = -177;
    rule.step = 0.03f;
    rule.home = home;
    rule.rest = {0, -274};
    return rule;
}

float TyreGame::SpeedAfter(int sweepsBefore) {
    if (sweepsBefore <= 0) return 6;
    if (sweepsBefore <= 4) return 12;
    if (sweepsBefore <= 7) return 18;
    if (sweepsBefore <= 13) return 24;
    return 30;
}

void TyreGame::TaiyaRotation() {
    isRotationAnimation = true;
    // Read before lv goes up, so the first sweep gives 6 and the second 12.
    speed = motion_.speedsUp ? SpeedAfter(lv) : motion_.fixedSpeed;
    lv += 1;
}

void TyreGame::Update(float /*dt*/) {
    if (!isRotationAnimation) return;
    f += motion_.direction * speed;
    if (Tire) Tire->transform().localRotation = f;
    bgf += motion_.direction * (speed + motion_.sceneryExtra);
    if (!bg) return;
    eng::Vec3& at = bg->transform().localPosition;
    at.x = bgf;
    at.y = 0;
    const bool out = motion_.direction < 0 ? at.x <= -motion_.wrapAt : at.x >= motion_.wrapAt;
    if (!out) return;
    // With the default motion and speed 6 the scenery shifts 9 a call: from -703 it reaches -712,
    // past -707, and restarts at 732.
    bgf = motion_.direction < 0 ? motion_.wrapTo : -motion_.wrapTo;
    at = {bgf, 0, 0};
}

}  // namespace soramine
