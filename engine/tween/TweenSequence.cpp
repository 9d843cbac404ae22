/*
 * Plays child tweens along one shared timeline. Append, Join and Insert all end in Add, which
 * keeps the children sorted by start and grows length_. During play, Render turns a pass and a
 * time within it into a timeline time, and MoveChildren takes the children there. pass_ and at_
 * hold what was shown last: Render compares with the first to spot a new pass, MoveChildren with
 * the second to find its direction.
 */
#include "engine/tween/TweenSequence.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace eng {

TweenSequence::TweenSequence(Log& log) : log_(log) {
    SetEase(Ease::Linear);
}

std::string TweenSequence::WhyClosed() const {
    if (finished()) return "the sequence has ended";
    if (nested()) return "the sequence is inside another one";
    if (locked()) return "the sequence has already started";
    return {};
}

bool TweenSequence::Refuse(const std::string& why) {
    log_.Line("tween sequence: not added, ", why);
    return false;
}

bool TweenSequence::Add(double start, const std::shared_ptr<Tween>& tween) {
    if (auto why = WhyClosed(); !why.empty()) return Refuse(why);
    if (!tween || tween->finished()) return Refuse("the tween has ended");
    if (tween.get() == this) return Refuse("a sequence cannot hold itself");
    if (tween->nested()) return Refuse("the tween is already in a sequence");
    if (tween->locked()) return Refuse("the tween is already playing");
    // Attached before Span is read below: its delay and loops are fixed from here on, so length_
    // stays right.
    tween->AttachTo(*this);
    start = std::max(0.0, start);
    // Finds the first child that starts later. With starts 0, 1, 1, 2, a new child at 1 goes in at
    // index 3, after its equals.
    auto at = std::upper_bound(children_.begin(), children_.end(), start,
                               [](double s, const Child& c) { return s < c.start; });
    children_.insert(at, Child{tween, start});
    lastStart_ = start;
    length_ = std::max(length_, start + tween->Span());
    return true;
}

bool TweenSequence::Append(const std::shared_ptr<Tween>& tween) {
    return Add(length_, tween);
}

bool TweenSequence::Join(const std::shared_ptr<Tween>& tween) {
    return Add(lastStart_, tween);
}

bool TweenSequence::Insert(double time, const std::shared_ptr<Tween>& tween) {
    return Add(time, tween);
}

bool TweenSequence::AppendInterval(double seconds) {
    if (auto why = WhyClosed(); !why.empty()) return Refuse(why);
    // lastStart_ is left alone, so a Join after an interval still starts beside the last added
    // tween.
    if (seconds > 0) length_ += seconds;
    return true;
}

bool TweenSequence::Targets(const GameObject& object) const {
    return std::any_of(children_.begin(), children_.end(),
                       [&](const Child& c) { return c.tween->Targets(object); });
}

bool TweenSequence::TargetsAlive() const {
    // One lost target is enough to make the whole sequence count as lost; an empty sequence counts
    // as alive.
    return std::all_of(children_.begin(), children_.end(),
                       [](const Child& c) { return c.tween->TargetsAlive(); });
}

bool TweenSequence::Seen() const {
    // An empty one only waits: its end is its only change.
    return std::any_of(children_.begin(), children_.end(), [](const Child& c) { return c.tween->Seen(); });
}

bool TweenSequence::Render(std::int64_t loop, double at) {
    if (pass_ >= 0 && loop > pass_) {
        // Play out the pass that was showing, so every child ends (and reports) before the next.
        const bool forwards = loopType() != LoopType::Yoyo || pass_ % 2 == 0;
        // A forward pass ends at length_, an odd Yoyo pass at 0.
        if (!MoveChildren(forwards ? length_ : 0)) return false;
        if (Halted()) return true;
        if (loopType() == LoopType::Restart) RewindChildren();
    }
    pass_ = loop;
    double s = at;
    if (ease() != Ease::Linear && length_ > 0) {
        // The clamp holds an overshooting ease inside the timeline. With length_ 4 and `at` 2, an
        // ease that maps 0.5 to 0.25 gives s = 1.
        s = std::clamp(length_ * Eased(ease(), static_cast<float>(at / length_)), 0.0, length_);
    }
    return MoveChildren(s);
}

bool TweenSequence::MoveChildren(double s) {
    const bool forwards = s >= at_;
    at_ = s;
    const std::size_t n = children_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Child& c = children_[forwards ? i : n - 1 - i];
        const double local = s - c.start;
        const double span = c.tween->Span();
        if (forwards && local < 0) continue;  // not reached yet
        // A child starting at 1 with span 2 gets local 3 at s = 4, clamped to 2, so a large step
        // still lands exactly on its end. Going backwards, s = 0.5 gives -0.5, clamped to 0, its
        // start.
        const double to = std::clamp(local, 0.0, span);
        if (to == c.tween->position()) continue;
        if (!c.tween->GotoTime(to)) return false;
        if (Halted()) return true;  // a callback killed us
    }
    return true;
}

void TweenSequence::RewindChildren() {
    // Latest first, so where several children share a property the earliest start wins.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        it->tween->Rewind();
    // With no pass shown, the next Render has none to play out first.
    pass_ = -1;
    at_ = 0;
}

void TweenSequence::Rewind() {
    RewindChildren();
    Tween::Rewind();
}

}  // namespace eng
