/*
 * Runs coroutines as entries kept in start order: Start takes over the frame and runs it to its
 * first wait, which is stamped with the clock, and ResumeReady later resumes those whose wait is
 * over. Stopping only marks an entry; Sweep removes it and destroys its frame. While a routine
 * runs or a frame is being destroyed, resumeDepth_ is above zero and Stop, StopAll, Clear and
 * Start leave sweeping to the outermost call, so no frame is destroyed under code still running in
 * it.
 */
#include "engine/time/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/log/Log.h"

namespace eng {

namespace wait_detail {
void BeginWait(Routine::promise_type& promise, RoutineWait wait) {
    if (promise.scheduler) {
        wait.since = promise.scheduler->clock().time();
        wait.frame = promise.scheduler->clock().frameCount();
    }
    promise.wait = std::move(wait);
}
}  // namespace wait_detail

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto& parentPromise = parent.promise();
    RoutineScheduler* scheduler = parentPromise.scheduler;
    // Shared, so the condition below can still read the flag after the child's frame has been
    // destroyed.
    std::shared_ptr<bool> childDone = handle_.promise().done;
    // The child runs as a routine of its own, under the parent's owner and name.
    if (scheduler) {
        const RoutineScheduler::Entry* parentEntry = nullptr;
        for (auto& entry : scheduler->entries_) {
            if (entry->handle == parent) parentEntry = entry.get();
        }
        if (parentEntry) {
            scheduler->Start(parentEntry->owner, parentEntry->ownerLife, parentEntry->name, std::move(*this));
        }
    }
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Until;
    wait.until = [childDone] { return *childDone; };
    wait.child = true;
    // Stamped after the child's first run: even a child that finished inside Start holds the
    // parent until a later frame, since Ready asks for a higher frame count.
    wait_detail::BeginWait(parentPromise, std::move(wait));
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

bool RoutineScheduler::Start(const void* owner, std::shared_ptr<LifeToken> ownerLife, std::string name,
                             Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return false;
    // Set before the first resume, because a wait begun without a scheduler gets no time or frame
    // stamp.
    handle.promise().scheduler = this;
    auto entry = std::make_unique<Entry>(Entry{handle, owner, std::move(ownerLife), std::move(name)});
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    bool running = Resume(ref);
    if (!running) ref.stopped = true;
    // ref may be destroyed here, so the result was taken beforehand.
    if (resumeDepth_ == 0) Sweep();
    return running;
}

void RoutineScheduler::Stop(const void* owner, std::string_view name) {
    for (auto& entry : entries_) {
        if (entry->owner == owner && entry->name == name) entry->stopped = true;
    }
    if (resumeDepth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const void* owner) {
    for (auto& entry : entries_) {
        if (entry->owner == owner) entry->stopped = true;
    }
    if (resumeDepth_ == 0) Sweep();
}

void RoutineScheduler::Clear() {
    for (auto& entry : entries_)
        entry->stopped = true;
    if (resumeDepth_ == 0) Sweep();
}

double RoutineScheduler::NextWake() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& entry : entries_) {
        if (entry->stopped || (entry->ownerLife && !entry->ownerLife->alive)) continue;
        const RoutineWait& wait = entry->handle.promise().wait;
        switch (wait.kind) {
            case RoutineWait::Kind::Seconds:
                next = std::min(next, wait.since + wait.seconds);
                break;
            case RoutineWait::Kind::Done:  // resumed by what it waits for
                break;
            case RoutineWait::Kind::Until:
                // With the clock at 10 and the child due at 12, skipping the parent leaves 12 as
                // the answer; returning the current time would hide the child's timed wait.
                if (wait.child && !wait.until()) break;  // the child's wait counts instead
                return clock_.time();
            default:
                return clock_.time();
        }
    }
    return next;
}

bool RoutineScheduler::Ready(const Entry& entry) const {
    const RoutineWait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
            return true;
        // A small tolerance so 12 fixed steps of 1/60 s count as 0.2 s.
        case RoutineWait::Kind::Seconds:
            return clock_.time() - wait.since >= wait.seconds - 1e-6;
        case RoutineWait::Kind::Frame:
            return clock_.frameCount() > wait.frame;
        case RoutineWait::Kind::Until:
            // Not met in the frame the wait began; the condition is called only in later frames,
            // and an empty one counts as met.
            return clock_.frameCount() > wait.frame && (!wait.until || wait.until());
        case RoutineWait::Kind::Done:
            return false;
    }
    return false;
}

bool RoutineScheduler::Resume(Entry& entry) {
    auto& promise = entry.handle.promise();
    // Cleared before resuming, since the routine stores its next wait here while it runs.
    promise.wait = RoutineWait{};
    ++resumeDepth_;
    entry.handle.resume();
    --resumeDepth_;
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            log_.Line("routine ", entry.name, " failed: ", e.what());
        } catch (...) {
            log_.Line("routine ", entry.name, " failed");
        }
        return false;
    }
    return !entry.handle.done();
}

void RoutineScheduler::ResumeReady() {
    // Routines started during this pass have run already and wait from the next frame.
    const std::size_t count = entries_.size();
    // Held for the whole pass so that a Stop or Start made by a routine cannot erase entries and
    // shift the indexes.
    ++resumeDepth_;
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped) continue;
        // Checked before Ready, so a condition is not called once its owner is gone; a null token
        // means no such check.
        if (entry.ownerLife && !entry.ownerLife->alive) {
            entry.stopped = true;
            continue;
        }
        if (!Ready(entry)) continue;
        if (!Resume(entry)) entry.stopped = true;
    }
    --resumeDepth_;
    Sweep();
}

void RoutineScheduler::Sweep() {
    // Destroying a frame may run destructors that stop other routines; loop until stable.
    while (true) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->stopped; });
        if (it == entries_.end()) return;
        // Taken out of the list before its frame is destroyed, so destructors that call back into
        // the scheduler find a list without it.
        std::unique_ptr<Entry> dead = std::move(*it);
        entries_.erase(it);
        ++resumeDepth_;
        dead->handle.destroy();
        --resumeDepth_;
    }
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

// Stopped entries can stay in the list until a sweep, so they are filtered out here.
std::size_t RoutineScheduler::Count(const void* owner, std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return !e->stopped && e->owner == owner && e->name == name;
    }));
}

}  // namespace eng
