#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

class Log;

// Tweens laid out on one timeline and played as one: appended one after another, joined to the
// previous one, inserted at a time, with empty intervals between. Its delay, loops, easing (linear
// unless set) and completion apply to the whole timeline. Restart loops show every child's start
// again before the next pass; Yoyo loops play the timeline backwards.
class TweenSequence : public Tween {
public:
    explicit TweenSequence(Log& log);

    // Only before the sequence first plays. A tween can be added once, before it has played on its
    // own; anything else is refused with a log line and false.
    bool Append(const std::shared_ptr<Tween>& tween);
    bool Join(const std::shared_ptr<Tween>& tween);
    bool Insert(double time, const std::shared_ptr<Tween>& tween);
    bool AppendInterval(double seconds);

    double Duration() const override { return length_; }
    bool Targets(const GameObject& object) const override;
    bool TargetsAlive() const override;
    bool Seen() const override;

protected:
    void Begin() override {}
    bool Render(std::int64_t loop, double at) override;
    void Rewind() override;

private:
    struct Child {
        std::shared_ptr<Tween> tween;
        double start;
    };

    std::string WhyClosed() const;
    bool Add(double start, const std::shared_ptr<Tween>& tween);
    bool Refuse(const std::string& why);
    void RewindChildren();
    // Moves every child to sequence time s, forwards in timeline order or backwards in reverse.
    bool MoveChildren(double s);

    Log& log_;
    std::vector<Child> children_;  // by start time; equal starts keep the order they were added in
    double length_ = 0;
    double lastStart_ = 0;    // where the most recently added child starts (Join)
    std::int64_t pass_ = -1;  // pass shown last; -1: none yet
    double at_ = 0;           // timeline time shown last
};

}  // namespace eng
