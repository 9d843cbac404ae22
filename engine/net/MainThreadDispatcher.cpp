/*
 * Carries two separate flows. Posted actions gather in a queue under mutex_, and Drain takes them
 * out as a batch and runs them on its caller's thread. Work from Begin is an entry in a tracker
 * with its own mutex; a handle erases or re-times its entry and signals, while AwaitWork sleeps
 * until no entry within its limit is left. The background job queue takes no lock, so adding and
 * running jobs belong on one thread.
 */
#include "engine/net/MainThreadDispatcher.h"

#include <condition_variable>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

namespace eng {

struct MainThreadDispatcher::Work::Tracker {
    using Clock = std::chrono::steady_clock;
    struct Entry {
        std::string what;
        std::chrono::milliseconds limit{};
        Clock::time_point deadline;
        bool overdue = false;  // reported once; no longer waited for
    };

    std::mutex mutex;
    std::condition_variable changed;
    // Keyed by an increasing id, so AwaitWork meets the entries, and names the overrun ones, in
    // the order they were begun.
    std::map<std::uint64_t, Entry> out;
    std::uint64_t nextId = 1;
};

MainThreadDispatcher::MainThreadDispatcher() : tracker_(std::make_shared<Work::Tracker>()) {}

// A defaulted move would drop the old tracker pointer without erasing its entry, and AwaitWork
// would then wait for that entry until its deadline.
MainThreadDispatcher::Work& MainThreadDispatcher::Work::operator=(Work&& other) noexcept {
    if (this != &other) {
        Finish();
        tracker_ = std::move(other.tracker_);
        id_ = other.id_;
    }
    return *this;
}

void MainThreadDispatcher::Work::Finish() {
    // Emptying the member first is what makes a second call return early. The local pointer also
    // keeps the tracker alive through the notify below.
    std::shared_ptr<Tracker> tracker = std::move(tracker_);
    if (!tracker) return;
    {
        std::lock_guard lock(tracker->mutex);
        tracker->out.erase(id_);
    }
    tracker->changed.notify_all();
}

void MainThreadDispatcher::Work::Restart() {
    if (!tracker_) return;
    {
        std::lock_guard lock(tracker_->mutex);
        auto it = tracker_->out.find(id_);
        if (it == tracker_->out.end()) return;
        // Overdue work is waited for again after this. With a limit of 5000 ms, work begun at 0
        // and restarted at 3000 is due at 8000.
        it->second.deadline = Tracker::Clock::now() + it->second.limit;
        it->second.overdue = false;
    }
    tracker_->changed.notify_all();
}

void MainThreadDispatcher::Post(std::function<void()> action) {
    if (!action) return;
    std::shared_ptr<const std::function<void()>> wake;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(action));
        // The copied pointer keeps this hook alive if SetWake replaces it before the call, and
        // calling it unlocked lets the hook use the dispatcher without a deadlock.
        wake = wake_;
    }
    if (wake) (*wake)();
}

void MainThreadDispatcher::SetWake(std::function<void()> wake) {
    auto hook = wake ? std::make_shared<const std::function<void()>>(std::move(wake)) : nullptr;
    std::lock_guard lock(mutex_);
    wake_ = std::move(hook);
}

std::size_t MainThreadDispatcher::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    // Run outside the lock so an action may post, or another thread post meanwhile.
    std::size_t ran = 0;
    try {
        while (ran < batch.size()) {
            auto action = std::move(batch[ran]);
            // Counted before the call, so an action that throws is not queued again. If the third
            // of five throws, ran is 3 and only the last two go back.
            ++ran;
            action();
        }
    } catch (...) {
        std::lock_guard lock(mutex_);
        queue_.insert(queue_.begin(),
                      std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(ran)),
                      std::make_move_iterator(batch.end()));
        throw;
    }
    return ran;
}

std::size_t MainThreadDispatcher::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

MainThreadDispatcher::Work MainThreadDispatcher::Begin(std::string what, std::chrono::milliseconds limit) {
    std::lock_guard lock(tracker_->mutex);
    const std::uint64_t id = tracker_->nextId++;
    tracker_->out.emplace(
        id, Work::Tracker::Entry{std::move(what), limit, Work::Tracker::Clock::now() + limit, false});
    return Work(tracker_, id);
}

std::vector<std::string> MainThreadDispatcher::AwaitWork() {
    using Clock = Work::Tracker::Clock;
    std::vector<std::string> overrun;
    std::unique_lock lock(tracker_->mutex);
    for (;;) {
        const auto now = Clock::now();
        // Earliest deadline still ahead. At 150 ms, entries due at 100 and 300 give one overrun
        // and a wait until 300.
        std::optional<Clock::time_point> next;
        for (auto& [id, entry] : tracker_->out) {
            if (entry.overdue) continue;
            if (entry.deadline <= now) {
                entry.overdue = true;
                overrun.push_back(entry.what);
            } else if (!next || entry.deadline < *next) {
                next = entry.deadline;
            }
        }
        // Without threads nothing can finish while this waits: the front end waits instead.
        if (!next || !threaded_) return overrun;
        // Gives up the lock while asleep, so Finish can erase. Any wake-up, spurious ones too,
        // just leads to a fresh scan.
        tracker_->changed.wait_until(lock, *next);
    }
}

bool MainThreadDispatcher::AwaitingWork() const {
    const auto now = Work::Tracker::Clock::now();
    std::lock_guard lock(tracker_->mutex);
    for (const auto& [id, entry] : tracker_->out) {
        // Leaves the overdue flag alone, so AwaitWork can still report the entry.
        if (!entry.overdue && entry.deadline > now) return true;
    }
    return false;
}

void MainThreadDispatcher::Background(std::function<void()> job) {
    if (job) background_.push_back(std::move(job));
}

std::size_t MainThreadDispatcher::RunBackground() {
    std::size_t ran = 0;
    while (!background_.empty()) {
        std::function<void()> job = std::move(background_.front());
        // Removed before it runs, so a job that throws is not run again by the next call.
        background_.pop_front();
        ++ran;
        job();
    }
    return ran;
}

std::size_t MainThreadDispatcher::WorkOut() const {
    std::lock_guard lock(tracker_->mutex);
    return tracker_->out.size();
}

}  // namespace eng
