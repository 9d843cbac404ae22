#pragma once

#include <functional>
#include <memory>

#include "engine/tween/TweenHandle.h"

namespace eng {

class TweenSequence;

// A weak handle to a sequence (see TweenSequence). Built right after TweenManager::Sequence(), in the
// same frame, before it first plays:
//   world.tweens().Sequence()
//       .Append(tweens.MoveLocal(arrow, {240, -27, 0}, 0.6f))
//       .Append(tweens.MoveLocal(arrow, {240, -12, 0}, 0.6f))
//       .SetLoops(kLoopForever);
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(const std::shared_ptr<TweenSequence>& sequence);

    // After everything already in the sequence.
    SequenceHandle& Append(const TweenHandle& tween);
    // At the same time as the tween added last.
    SequenceHandle& Join(const TweenHandle& tween);
    // At `seconds` from the start of the sequence, however long it is so far.
    SequenceHandle& Insert(float seconds, const TweenHandle& tween);
    // Nothing happens for this long, after everything already in the sequence.
    SequenceHandle& AppendInterval(float seconds);

    SequenceHandle& SetEase(Ease ease);
    SequenceHandle& SetDelay(float seconds);
    SequenceHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    SequenceHandle& SetRedrawRate(float perSecond);
    SequenceHandle& OnComplete(std::function<void()> fn);

private:
    std::shared_ptr<TweenSequence> LockSequence() const;
};

}  // namespace eng
