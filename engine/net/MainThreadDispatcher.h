#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

// Work handed to the main thread by the other threads (the HTTP worker, the ads stand-in, the
// sound packs' openers). The main loop drains it once per frame.
//
// It also knows which background work is still out. A headless frame waits for that work before
// it moves the game clock (AwaitWork), so a reply lands on the same frame however busy the
// machine is; the window does not wait, it runs on real time.
//
// Background work runs on threads of its own, or, where there are none (the browser build), as
// steps on the main thread: each job given to Background runs in RunBackground, at the start of
// the next frame, so its outcome lands on the same frame as a worker's would.
class MainThreadDispatcher {
public:
#ifdef __EMSCRIPTEN__
    static constexpr bool kThreadsByDefault = false;
#else
    static constexpr bool kThreadsByDefault = true;
#endif

    MainThreadDispatcher();

    // One piece of background work whose outcome comes to the main thread through Post. It is out
    // from Begin until Finish (or until the handle goes): post the outcome first, then finish.
    class Work {
    public:
        Work() = default;
        ~Work() { Finish(); }
        Work(Work&& other) noexcept = default;
        Work& operator=(Work&& other) noexcept;
        Work(const Work&) = delete;
        Work& operator=(const Work&) = delete;

        // Safe from any thread; a second call does nothing.
        void Finish();
        // Its real-time limit counts again from now (work that waited in a queue before it began).
        void Restart();
        bool outstanding() const { return tracker_ != nullptr; }

    private:
        friend class MainThreadDispatcher;
        struct Tracker;
        Work(std::shared_ptr<Tracker> tracker, std::uint64_t id) : tracker_(std::move(tracker)), id_(id) {}
        std::shared_ptr<Tracker> tracker_;
        std::uint64_t id_ = 0;
    };

    // Safe from any thread. An empty action is ignored. Calls the wake hook after queueing it.
    void Post(std::function<void()> action);
    // Called from the posting thread after every Post (the window wakes its wait with it), so a
    // loop that sleeps need not poll for results. Safe to set or clear at any time.
    void SetWake(std::function<void()> wake);

    // Runs, in posting order, the actions queued when the drain began; actions they post wait for
    // the next drain, so one frame cannot loop forever. Returns how many ran. If an action throws,
    // the ones after it stay queued (ahead of newer ones) and the exception goes to the caller.
    std::size_t Drain();

    std::size_t Pending() const;

    // Safe from any thread. `what` names the work in the log should it overrun `limit`, the real
    // time after which nobody waits for it any more (a hung worker must not hang the run).
    Work Begin(std::string what, std::chrono::milliseconds limit);
    // Blocks until all work out has finished, or is past its limit. Returns what has just run
    // past it (each piece once), for the log.
    std::vector<std::string> AwaitWork();
    // Work begun and not yet finished, overdue work included.
    std::size_t WorkOut() const;
    // Work out and still within its limit (what AwaitWork would wait for): a front end that may
    // not block skips its fixed step while this is true.
    bool AwaitingWork() const;

    // Whether background work gets threads of its own. Set before any worker starts.
    bool threaded() const {
        return threaded_;
    }
    void SetThreaded(bool on) {
        threaded_ = on;
    }
    // Main thread. Queues a job of background work for RunBackground (threadless only).
    void Background(std::function<void()> job);
    // Runs the queued background jobs in order, with those they queue, until none is left.
    // Returns how many ran.
    std::size_t RunBackground();

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    std::shared_ptr<const std::function<void()>> wake_;  // copied under the lock, called outside it
    // Shared with the handles, which may outlive the dispatcher (a worker still running at exit).
    std::shared_ptr<Work::Tracker> tracker_;
    bool threaded_ = kThreadsByDefault;
    std::deque<std::function<void()>> background_;
};

}  // namespace eng
