#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/time/Clock.h"
#include "engine/time/Routine.h"

namespace eng {

class Log;

// Runs every routine of a world. Each belongs to an owner (a component) and carries the name it
// was started under; it ends when it returns, when stopped, or when its owner is gone.
class RoutineScheduler {
public:
    RoutineScheduler(const Clock& clock, Log& log) : clock_(clock), log_(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. Returns false if it had already finished.
    bool Start(const void* owner, std::shared_ptr<LifeToken> ownerLife, std::string name, Routine routine);
    void Stop(const void* owner, std::string_view name);
    void StopAll(const void* owner);
    void Clear();

    // Once per frame, after the Update pass: resumes every routine whose wait is over, in start order.
    void ResumeReady();

    // The clock time at which a routine is next ready: now for one waiting for a frame or a
    // condition, the end of the nearest timed wait, infinity when none waits on the clock.
    double NextWake() const;

    std::size_t Count() const;
    std::size_t Count(const void* owner, std::string_view name) const;

    const Clock& clock() const { return clock_; }

private:
    struct Entry {
        Routine::Handle handle;
        const void* owner;
        std::shared_ptr<LifeToken> ownerLife;
        std::string name;
        bool stopped = false;
    };

    bool Ready(const Entry& entry) const;
    // Resumes once; returns false when the routine is over (and reports a failure).
    bool Resume(Entry& entry);
    void Sweep();

    friend void wait_detail::BeginWait(Routine::promise_type&, RoutineWait);
    friend class Routine;

    const Clock& clock_;
    Log& log_;
    std::vector<std::unique_ptr<Entry>> entries_;
    int resumeDepth_ = 0;
};

}  // namespace eng
