#include "engine/net/MainThreadDispatcher.h"

#include <iterator>
#include <utility>

namespace eng {

void MainThreadDispatcher::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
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

}  // namespace eng
