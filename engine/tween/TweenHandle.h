#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace eng {

class Tween;

// How a looping tween begins its next pass: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

inline constexpr int kLoopForever = -1;

// A weak, copyable handle to a running tween. Every call on the handle of a tween that has
// completed, been killed or lost its target does nothing. Options return the handle, so they chain:
//   world.tweens().MoveLocalY(phone, 0, 1).SetEase(Ease::InSine).OnComplete([this] { ... });
// A tween put into a sequence is driven by it: its delay and loops are fixed from then on, and
// Kill, Pause and Play act on the outermost sequence only.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    // Waits this long before starting; the start value is read when the wait is over. Only before
    // the tween has been updated; the delay is waited once, not before every loop.
    TweenHandle& SetDelay(float seconds);
    // count passes in all (kLoopForever: endless), each Restart or Yoyo.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // A tween that changes the picture visibly only this often a second (a slow sway): the
    // window wakes for it at that rate instead of every frame. Stepped frames are unchanged.
    TweenHandle& SetRedrawRate(float perSecond);
    // Called once, after the final pass; never for a killed tween or one whose target is gone.
    TweenHandle& OnComplete(std::function<void()> fn);

    // Stops the tween where it is, or (complete) jumps to its end and runs the completion callback.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    // Still running: not complete, not killed, its targets still there. True during the delay.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;

protected:
    std::shared_ptr<Tween> Lock() const { return tween_.lock(); }

private:
    friend class SequenceHandle;
    std::weak_ptr<Tween> tween_;
};

}  // namespace eng
