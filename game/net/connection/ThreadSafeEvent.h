#pragma once
// A multicast event that may be raised on one thread while handlers subscribe or unsubscribe on
// others. Handlers run outside the lock on a snapshot, so a handler may unsubscribe itself; one that
// was unsubscribed may still finish a call already under way, so handlers hold weak references.
//
// Subscription ids grow across all events of the process, so a source can raise an event for the
// handlers that existed when it was created only (InvokeUpTo with the LastSubscriptionId() of then).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace net {

using SubscriptionId = std::uint64_t;

namespace detail {
inline std::atomic<SubscriptionId>& SubscriptionCounter() {
    static std::atomic<SubscriptionId> counter{0};
    return counter;
}
}  // namespace detail

// The id of the newest subscription to any event so far.
inline SubscriptionId LastSubscriptionId() {
    return detail::SubscriptionCounter().load();
}

template <typename... Args>
class ThreadSafeEvent {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        const SubscriptionId id = ++detail::SubscriptionCounter();
        entries_.push_back(std::make_shared<Entry>(id, std::move(handler)));
        return id;
    }

    bool Unsubscribe(SubscriptionId id) {
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id != id) continue;
            (*it)->live.store(false);
            entries_.erase(it);
            return true;
        }
        return false;
    }

    void Invoke(Args... args) { InvokeUpTo(~SubscriptionId{0}, args...); }

    // Calls only the handlers with an id up to `lastId`.
    void InvokeUpTo(SubscriptionId lastId, Args... args) {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = entries_;
        }
        for (const auto& entry : snapshot) {
            if (entry->id <= lastId && entry->live.load()) entry->handler(args...);
        }
    }

    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

private:
    struct Entry {
        Entry(SubscriptionId entryId, Handler entryHandler) : id(entryId), handler(std::move(entryHandler)) {}
        SubscriptionId id;
        Handler handler;
        std::atomic<bool> live{true};
    };

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace net
