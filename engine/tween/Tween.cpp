#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

double Tween::Span() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return delay_ + Duration() * loops_;
}

bool Tween::SetDelay(double seconds) {
    if (locked_ || nested()) return false;
    delay_ = std::max(0.0, seconds);  // also turns NaN into no delay
    return true;
}

bool Tween::SetLoops(int count, LoopType type) {
    if (nested()) return false;
    loops_ = count < 0 ? kLoopForever : std::max(count, 1);
    loopType_ = type;
    return true;
}

void Tween::SetRedrawRate(double perSecond) {
    if (!nested()) redrawRate_ = perSecond > 0 ? perSecond : 0;  // NaN too
}

double Tween::NextChangeIn() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (finished_ || paused_ || !TargetsAlive()) return kNever;
    if (!begun_) return std::max(0.0, delay_ - elapsed_);
    const double end = std::max(0.0, Span() - elapsed_);  // the completion comes on time
    if (!Seen()) return end;
    if (redrawRate_ <= 0) return 0;
    // Ticks on the tween's own timeline, so the shown steps do not depend on when it was woken.
    const double tick = (std::floor(elapsed_ * redrawRate_ + kTimeEpsilon) + 1) / redrawRate_;
    return std::min(end, std::max(0.0, tick - elapsed_));
}

void Tween::SetPaused(bool paused) {
    if (!nested()) paused_ = paused;
}

void Tween::Kill(bool complete) {
    if (finished_ || nested()) return;
    if (!complete) {
        finished_ = true;
        return;
    }
    // Killed with completion from a callback of its own step: finish once the step is over.
    if (driving_) {
        completeRequested_ = true;
        return;
    }
    Complete();
}

const Tween& Tween::Root() const {
    const Tween* at = this;
    while (at->parent_)
        at = at->parent_;
    return *at;
}

bool Tween::Halted() const {
    for (const Tween* at = this; at; at = at->parent_) {
        if (at->finished_) return true;
    }
    return false;
}

bool Tween::Active() const {
    return !Halted() && Root().TargetsAlive();
}

bool Tween::Playing() const {
    return Active() && !Root().paused_;
}

void Tween::AttachTo(Tween& parent) {
    parent_ = &parent;
    locked_ = true;
    if (loops_ < 0) loops_ = 1;  // an endless child would never let its sequence go on
}

void Tween::Advance(double dt) {
    if (finished_) return;
    if (!TargetsAlive()) {
        finished_ = true;
        return;
    }
    locked_ = true;
    if (paused_) return;
    elapsed_ += std::max(0.0, dt);
    driving_ = true;
    const bool ok = GotoTime(elapsed_);
    driving_ = false;
    if (!ok) {
        finished_ = true;
        return;
    }
    if (completeRequested_) Complete();
}

bool Tween::GotoTime(double t) {
    const double previous = position_;
    position_ = t;
    if (delay_ > 0 && t < delay_) {
        // Still waiting; a parent playing backwards may bring a started child back here.
        return begun_ ? Place(0, 0, false) : true;
    }
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    const double run = std::max(0.0, t - delay_);
    const double d = Duration();
    if (loops_ > 0 && run >= d * loops_ - kTimeEpsilon) {
        return Place(loops_ - 1, d, previous < Span() - kTimeEpsilon);
    }
    if (d <= kTimeEpsilon) return Place(0, d, false);  // endless and without length: stays at its end
    const auto loop = static_cast<std::int64_t>(std::floor((run + kTimeEpsilon) / d));
    const double local = std::clamp(run - static_cast<double>(loop) * d, 0.0, d);
    return Place(loop, local, false);
}

bool Tween::Place(std::int64_t loop, double local, bool ended) {
    loop_ = loop;
    const double d = Duration();
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    if (!Render(loop, backwards ? d - local : local)) return false;
    if (ended) Finish();
    return true;
}

void Tween::Finish() {
    if (Halted()) return;  // killed by something earlier in this step
    if (!nested()) {
        finished_ = true;
        auto fn = std::move(onComplete_);
        onComplete_ = nullptr;
        if (fn) fn();
    } else if (onComplete_) {
        auto fn =
            onComplete_;  // a child runs again in every pass of its sequence; the copy may replace itself
        fn();
    }
}

void Tween::Complete() {
    completeRequested_ = false;
    if (finished_) return;
    if (!TargetsAlive()) {
        finished_ = true;
        return;
    }
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    // The end of the last pass; an endless tween ends at the end of its current forward pass.
    std::int64_t loop = loops_ > 0 ? loops_ - 1 : std::max<std::int64_t>(loop_, 0);
    if (loops_ < 0 && loopType_ == LoopType::Yoyo && loop % 2 == 1) ++loop;
    driving_ = true;
    const bool ok = Place(loop, Duration(), true);
    driving_ = false;
    if (!ok) finished_ = true;
}

void Tween::Rewind() {
    position_ = -1;
    loop_ = 0;
}

}  // namespace eng
