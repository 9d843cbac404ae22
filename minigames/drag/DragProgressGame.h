#pragma once

#include <optional>
#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "minigames/MiniGameScript.h"

namespace eng {
class Image;
}

namespace soramine {

// How the dragged object is held and what counts as a sweep. Positions are local to the dragged
// object's parent, in layout units.
struct SweepRule {
    enum class Kind {
        EachAxis,    // the x pair and the y pair each count on their own
        AllFour,     // a step needs all four flags
        Horizontal,  // only the x pair counts
    };
    Kind kind = Kind::EachAxis;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;    // the clamp
    float left = 0, right = 0, bottom = 0, top = 0;  // seen when x < left, x > right, y < bottom, y > top
    float step = 0.03f;                              // progress per sweep
    eng::Vec2 home;                                  // where a release sends it back
    eng::Vec2 rest;                                  // where the win sends it
    eng::Vec2 sparkle;                               // where the win's sparkle bursts
};

// The drag-and-progress games: the player drags one object back and forth; every counted sweep
// adds a step to the progress bar; once the bar passes full the object loses its drag input,
// goes to its rest place and the game's clear routine starts. Progress and the sweep flags
// survive a release; only the object's position is reset.
class DragProgressGame : public MiniGameScript {
public:
    static void Describe(eng::ClassBuilder<DragProgressGame>& c);

    bool isX_l = false, isX_r = false, isY_b = false, isY_t = false;
    bool isDrag = false;

    // Stage 1: a background that alternates between two pictures at every sweep.
    eng::Ref<eng::Image> baseimage;
    std::string basesprite1, basesprite2;

    // Bound to the dragged object's drag and drag-end events.
    void OnDrag();
    void EndDrag();
    // One step of progress.
    void ProgressBarMake();

    bool won() const { return won_; }

protected:
    DragProgressGame(MiniGameShape shape, SweepRule rule);

    virtual eng::GameObject* Dragged() const = 0;
    // Every drag event, before the object moves: the drag-start sound or loop.
    virtual void OnDragEvent() {}
    // After the object has moved to `at` (clamped).
    virtual void OnDraggedTo(eng::Vec2 /*at*/) {}
    // The drag has ended: sounds and the position reset.
    virtual void OnRelease() {}
    // After each step of progress.
    virtual void OnProgressStep() {}
    // The bar has passed full: start the clear routine.
    virtual void OnWin() = 0;

    // Tweens `object` to local `at` in 0.3 s, keeping its depth.
    void MoveTo(eng::GameObject* object, eng::Vec2 at);
    void AlternateBackground();
    // The wash sound, replayed every 0.7 s until the routine "SenganSeLoop" is stopped.
    eng::Routine SenganSeLoop();
    // The wash games (chapters 1 and 17): the first drag event of a drag sets `washing`, turns the
    // effects to 0.7 and starts "SenganSeLoop"; the release stops the wash sounds and the loop.
    void StartWashSound(bool& washing);
    void StopWashSound(bool& washing);

    const SweepRule& rule() const { return rule_; }

private:
    // The sweeps the object finished on its way from `from` to `to`.
    void CountSweeps(eng::Vec2 from, eng::Vec2 to);
    void RemoveDragInput(eng::GameObject& object);

    SweepRule rule_;
    bool won_ = false;
};

}  // namespace soramine
