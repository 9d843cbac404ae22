#include "engine/log/Log.h"

#include <cstdio>

namespace eng {

void Log::SetEnabled(bool on) {
    std::lock_guard lock(mutex_);
    enabled_ = on;
}

bool Log::enabled() const {
    std::lock_guard lock(mutex_);
    return enabled_;
}

void Log::Write(std::string_view line) {
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(mutex_);
        if (enabled_) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        }
        listeners.reserve(listeners_.size());
        for (auto& [id, listener] : listeners_) listeners.push_back(listener);
    }
    // Called outside the lock so a listener may log or unsubscribe.
    for (auto& listener : listeners) listener(line);
}

std::size_t Log::AddListener(Listener listener) {
    std::lock_guard lock(mutex_);
    std::size_t id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(std::size_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace eng
