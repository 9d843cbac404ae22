#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

class GameObject;

// One animation on the timeline: a property tween or a sequence of tweens. Owned by the
// TweenManager while it plays on its own, or by the sequence it was put into. Time is accumulated
// frame time, so a 0.3 s tween stepped at 1/60 s ends on its 18th update, exactly on its end value.
class Tween {
public:
    // Slack when comparing accumulated frame times with durations (float steps add up unevenly).
    static constexpr double kTimeEpsilon = 1e-5;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- options (see TweenHandle) ---
    void SetEase(Ease ease) { ease_ = ease; }
    bool SetDelay(double seconds);
    bool SetLoops(int count, LoopType type);
    void SetOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }
    void Kill(bool complete);
    void SetPaused(bool paused);
    // At most this many visible changes a second (0: every frame). Only the window's wake-ups
    // follow it; every frame that is stepped still shows the tween where it is.
    void SetRedrawRate(double perSecond);

    bool Active() const;
    bool Playing() const;

    // --- driving ---
    // One frame for a tween that plays on its own.
    void Advance(double dt);
    bool finished() const { return finished_; }
    bool nested() const { return parent_ != nullptr; }
    // Updated at least once (or put into a sequence): its timing can no longer change.
    bool locked() const { return locked_; }

    // Length of one pass, and of the whole tween (delay and every pass; infinite when endless).
    virtual double Duration() const = 0;
    double Span() const;

    // Seconds of play until the next frame can change what this tween shows or does: 0 while it
    // moves something seen every frame, the rest of its delay, the next tick of its redraw rate,
    // its end while nothing it moves is seen, infinity while paused or over.
    double NextChangeIn() const;
    // Something it moves can be seen (an object active in the hierarchy), or it sets a value
    // through a setter, whose effect cannot be told.
    virtual bool Seen() const = 0;

    // Does this tween (or one inside it) animate `object`?
    virtual bool Targets(const GameObject& object) const = 0;
    // Every object it animates is still there (not removed nor about to be).
    virtual bool TargetsAlive() const = 0;

protected:
    Tween() = default;

    // Called once, when the tween first gets past its delay: read the start values.
    virtual void Begin() = 0;
    // Shows pass `loop` at time `at` within it (0 .. Duration(), already mirrored for Yoyo).
    // Returns false when a target has gone, which ends the outermost tween.
    virtual bool Render(std::int64_t loop, double at) = 0;
    // Shows the state before the first pass again and forgets the pass positions (sequence restarts).
    virtual void Rewind();

    Ease ease() const { return ease_; }
    LoopType loopType() const { return loopType_; }
    // This tween or a sequence around it has been killed or has finished.
    bool Halted() const;

    // Sequences drive their children through these.
    friend class TweenSequence;
    // Moves a child to time t of its own span (delay included). False when a target has gone.
    bool GotoTime(double t);
    void AttachTo(Tween& parent);
    double position() const { return position_; }
    bool begun() const { return begun_; }

private:
    bool Place(std::int64_t loop, double local, bool ended);
    void Complete();
    void Finish();
    const Tween& Root() const;

    Ease ease_ = Ease::OutQuad;
    double delay_ = 0;
    int loops_ = 1;  // kLoopForever: endless
    LoopType loopType_ = LoopType::Restart;
    double redrawRate_ = 0;
    std::function<void()> onComplete_;

    // Not owning: a nested tween is owned by its parent, so the parent outlives it.
    Tween* parent_ = nullptr;
    double elapsed_ = 0;     // accumulated frame time (tweens that play on their own)
    double position_ = -1;   // last time shown; negative: not shown in this pass of its parent
    std::int64_t loop_ = 0;  // pass last shown
    bool begun_ = false;
    bool locked_ = false;
    bool paused_ = false;
    bool finished_ = false;
    bool driving_ = false;  // inside Advance: a kill with completion waits until the step is over
    bool completeRequested_ = false;
};

}  // namespace eng
