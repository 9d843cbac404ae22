#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"

namespace eng {

// Identity of a subscriber: the owner object plus which of its handlers.
struct SubscriberKey {
    const void* owner = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    friend bool operator==(const SubscriberKey& a, const SubscriberKey& b) {
        return a.owner == b.owner && std::memcmp(a.method, b.method, sizeof a.method) == 0;
    }
};

template <class C, class M>
SubscriberKey MakeSubscriberKey(const C* owner, M method) {
    static_assert(sizeof(M) <= sizeof(SubscriberKey::method));
    SubscriberKey key;
    key.owner = owner;
    std::memcpy(key.method, &method, sizeof(M));
    return key;
}

// A subscriber list. Removing (even oneself) while the event is raised is safe; a handler added
// during a raise is first called on the next raise. Handlers of removed owners are skipped.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Subscribes owner->method. The owner must derive from Tracked so a removed owner is never called.
    template <class C, class R, class... P>
    void Add(C* owner, R (C::*method)(P...)) {
        Add(MakeSubscriberKey(owner, method), owner->lifeToken(),
            [owner, method](Args... args) { (owner->*method)(args...); });
    }
    template <class C, class R, class... P>
    void Remove(C* owner, R (C::*method)(P...)) {
        Remove(MakeSubscriberKey(owner, method));
    }

    void Add(SubscriberKey key, std::shared_ptr<LifeToken> life, Handler handler) {
        entries_.push_back(std::make_shared<Entry>(Entry{key, std::move(life), std::move(handler), true}));
    }
    void Remove(const SubscriberKey& key) {
        for (auto& entry : entries_) {
            if (entry->key == key) entry->subscribed = false;
        }
        std::erase_if(entries_, [&](const auto& entry) { return entry->key == key; });
    }

    bool HasSubscribers() const { return !entries_.empty(); }
    std::size_t SubscriberCount() const { return entries_.size(); }
    void Clear() {
        for (auto& entry : entries_)
            entry->subscribed = false;
        entries_.clear();
    }

    void Raise(Args... args) {
        auto snapshot = entries_;
        for (auto& entry : snapshot) {
            if (!entry->subscribed) continue;
            if (entry->life && !entry->life->alive) continue;
            entry->handler(args...);
        }
        std::erase_if(entries_, [](const auto& entry) { return entry->life && !entry->life->alive; });
    }

private:
    struct Entry {
        SubscriberKey key;
        std::shared_ptr<LifeToken> life;
        Handler handler;
        bool subscribed;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace eng
