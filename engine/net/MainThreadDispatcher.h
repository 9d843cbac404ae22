#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace eng {

// Work handed to the main thread by the other threads (the HTTP worker, the ads stand-in). The main
// loop drains it once per frame.
class MainThreadDispatcher {
  public:
    // Safe from any thread. An empty action is ignored.
    void Post(std::function<void()> action);

    // Runs, in posting order, the actions queued when the drain began; actions they post wait for
    // the next drain, so one frame cannot loop forever. Returns how many ran. If an action throws,
    // the ones after it stay queued (ahead of newer ones) and the exception goes to the caller.
    std::size_t Drain();

    std::size_t Pending() const;

  private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace eng
