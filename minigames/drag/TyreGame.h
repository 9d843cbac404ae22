#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "minigames/drag/DragProgressGame.h"

namespace soramine {

// How the tyre and the scenery behind it move once the pedalling has begun.
struct TyreMotion {
    float direction = -1;    // -1: the tyre turns and the scenery runs to the left; +1: mirrored
    float sceneryExtra = 3;  // the scenery runs this much faster than the tyre turns
    float wrapAt = 707;      // once the scenery has run this far out, it comes back in ...
    float wrapTo = 732;      // ... from this far on the other side
    bool speedsUp = true;    // the tyre speeds up in steps; otherwise it keeps fixedSpeed
    float fixedSpeed = 4;
};

// The tyre games: each counted sweep of the pedal is a turn of the pedals; from the first one on
// the tyre spins and the scenery runs past, faster the more he has pedalled.
class TyreGame : public DragProgressGame {
public:
    static void Describe(eng::ClassBuilder<TyreGame>& c);

    eng::Ref<eng::GameObject> Maker;  // the pedal the player drags round
    eng::Ref<eng::GameObject> Tire;
    eng::Ref<eng::GameObject> bg;
    float f = -1;    // the tyre's angle, degrees
    float bgf = -1;  // the scenery's x
    float speed = 1;
    int lv = 0;  // sweeps so far
    bool isRotationAnimation = false;

    // The speed after `sweepsBefore` counted sweeps: 6, then 12, 18, 24 and 30 from the fifteenth on.
    static float SpeedAfter(int sweepsBefore);

    void TaiyaRotation();
    void Update(float dt) override;

protected:
    TyreGame(MiniGameShape shape, SweepRule rule, TyreMotion motion);

    eng::GameObject* Dragged() const override { return Maker.get(); }
    void OnRelease() override { MoveTo(Maker.get(), rule().home); }
    void OnProgressStep() override { TaiyaRotation(); }

private:
    TyreMotion motion_;
};

// The pedal of the tyre games of chapters 3, 6 and 21: a pedal stroke is a full circle, so a sweep
// needs all four sides.
SweepRule PedalRule(eng::Vec2 home);

}  // namespace soramine
