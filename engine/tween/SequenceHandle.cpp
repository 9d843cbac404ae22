/*
 * Lets a sequence be built by chained calls through a weak handle. The calls that add to the
 * timeline lock the sequence for the length of the call and do nothing once it is gone; the option
 * calls go through TweenHandle. Each returns this handle, so a chain can go on either way.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/tween/TweenSequence.h"

namespace eng {

SequenceHandle::SequenceHandle(const std::shared_ptr<TweenSequence>& sequence)
    : TweenHandle(std::weak_ptr<Tween>(sequence)) {}

// The cast is unchecked, so a handle must not be made to point at any other kind of Tween.
std::shared_ptr<TweenSequence> SequenceHandle::LockSequence() const {
    // Only ever made from a TweenSequence.
    return std::static_pointer_cast<TweenSequence>(Lock());
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    if (auto s = LockSequence()) s->Append(tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (auto s = LockSequence()) s->Join(tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float seconds, const TweenHandle& tween) {
    if (auto s = LockSequence()) s->Insert(seconds, tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (auto s = LockSequence()) s->AppendInterval(seconds);
    return *this;
}

// Redeclared to return SequenceHandle, so that Append or Join can still follow an option in the
// chain.
SequenceHandle& SequenceHandle::SetEase(Ease ease) {
    TweenHandle::SetEase(ease);
    return *this;
}

SequenceHandle& SequenceHandle::SetDelay(float seconds) {
    TweenHandle::SetDelay(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::SetLoops(int count, LoopType type) {
    TweenHandle::SetLoops(count, type);
    return *this;
}

SequenceHandle& SequenceHandle::SetRedrawRate(float perSecond) {
    TweenHandle::SetRedrawRate(perSecond);
    return *this;
}

SequenceHandle& SequenceHandle::OnComplete(std::function<void()> fn) {
    TweenHandle::OnComplete(std::move(fn));
    return *this;
}

}  // namespace eng
