/*
 * Gives the drag game its sweep rule, sounds and win step. OnDragEvent comes with every drag
 * event, so isDryer limits the start sound to one play per drag until OnRelease resets it. The win
 * starts a routine that hands over to Stage1_Mini2 after a second.
 */
#include "minigames/drag/Stage1_Mini1.h"

#include "audio/SoundManager.h"
#include "engine/ui/Image.h"

namespace soramine {

namespace {

SweepRule DryerRule() {
    SweepRule rule;
    rule.kind = SweepRule::Kind::EachAxis;
    rule.minX = -100, rule.maxX = 100, rule.minY = -434, rule.maxY = -248;
    // Each threshold must lie inside the clamp or its side is never reached; bottom has just 4
    // units to spare.
    rule.left = -52, rule.right = 80, rule.bottom = -430, rule.top = -309;
    // 33 sweeps give 0.99 and the bar must pass 1, so the 34th wins.
    rule.step = 0.03f;
    rule.home = rule.rest = {0, -274};
    rule.sparkle = {0, 40};
    return rule;
}

}  // namespace

void Stage1_Mini1::Describe(eng::ClassBuilder<Stage1_Mini1>& c) {
    c.Inherit<DragProgressGame>()
        .Field("Dryer", &Stage1_Mini1::Dryer)
        .Field("baseimage", &Stage1_Mini1::baseimage)
        .Field("basesprite1", &Stage1_Mini1::basesprite1)
        .Field("basesprite2", &Stage1_Mini1::basesprite2)
        .RoutineOp("Minigame1Clear", &Stage1_Mini1::Minigame1Clear);
}

Stage1_Mini1::Stage1_Mini1()
    : DragProgressGame(MiniGameShape{.music = "stage_sub2", .successSound = "drag_clear"}, DryerRule()) {}

void Stage1_Mini1::OnDragEvent() {
    if (isDryer) return;
    isDryer = true;
    Sound().volumeSE.vol = 0.3f;
    PlaySe("dryler");
}

void Stage1_Mini1::OnRelease() {
    isDryer = false;
    Sound().stopSE("dryler");
    PlaySe("dryler_bottom");
    DrtyerPosReset();
}

void Stage1_Mini1::DrtyerPosReset() {
    SoundManager& sound = Sound();
    sound.volumeSE.vol = 0.3f;
    sound.stopSE("dryler");
    PlaySe("dryler_bottom");
    MoveTo(Dryer.get(), rule().home);
}

void Stage1_Mini1::OnWin() {
    StartRoutine("Minigame1Clear", Minigame1Clear());
}

eng::Routine Stage1_Mini1::Minigame1Clear() {
    // A win makes EndDrag return early, so OnRelease cannot silence the dryer any more.
    Sound().stopSE("dryler");
    PlaySe("dryler_bottom");
    co_await eng::WaitSeconds(1.0);
    HandOver("Stage1_Mini2");
}

}  // namespace soramine
