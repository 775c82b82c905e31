#pragma once
// A multicast event: handlers subscribe and unsubscribe by id. Dispatch works on a snapshot of the
// handlers, so a handler may unsubscribe itself or any other handler (which then is not called if it
// has not run yet) and may subscribe new handlers (which run from the next dispatch on).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = ++lastId_;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
        return id;
    }

    // Returns whether a handler with that id was subscribed.
    bool Unsubscribe(SubscriptionId id) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
        if (it == entries_.end()) return false;
        (*it)->live = false;
        entries_.erase(it);
        return true;
    }

    void Invoke(Args... args) {
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->live) entry->handler(args...);
        }
    }

    void Clear() {
        for (auto& entry : entries_) entry->live = false;
        entries_.clear();
    }

    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    SubscriptionId lastId_ = 0;
};

}  // namespace engine
