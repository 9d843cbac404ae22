/*
 * Forwards handle calls to the tween behind them, if it still exists. Lock gives each method a
 * shared_ptr for the length of the call; when the tween is gone the setters just return the handle
 * and the queries answer false.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tween.h"

namespace eng {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = Lock()) t->SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto t = Lock()) t->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (auto t = Lock()) t->SetLoops(count, type);
    return *this;
}

TweenHandle& TweenHandle::SetRedrawRate(float perSecond) {
    if (auto t = Lock()) t->SetRedrawRate(perSecond);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto t = Lock()) t->SetOnComplete(std::move(fn));
    return *this;
}

void TweenHandle::Kill(bool complete) {
    // `t` keeps the tween alive through its own Kill, even if a completion callback steps the
    // world and the manager drops it.
    if (auto t = Lock()) t->Kill(complete);
}

void TweenHandle::Pause() {
    if (auto t = Lock()) t->SetPaused(true);
}

void TweenHandle::Play() {
    if (auto t = Lock()) t->SetPaused(false);
}

bool TweenHandle::IsActive() const {
    auto t = Lock();
    return t && t->Active();
}

bool TweenHandle::IsPlaying() const {
    auto t = Lock();
    return t && t->Playing();
}

}  // namespace eng
