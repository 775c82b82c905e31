/*
 * Keeps a queue of event times for each key and counts those still inside the window, dropping
 * expired ones as it goes. The times must be added in ascending order, since expiry looks only at
 * the ends of a queue.
 */
#include "server/logic/WindowedCounter.h"

namespace server {

int WindowedCounter::Count(const std::string& key, std::int64_t now) {
    ForgetOldKeys(now);
    const auto found = events_.find(key);
    if (found == events_.end()) return 0;
    // With a window of 3600 and now at 10000, an event at 6400 is dropped and one at 6401 still
    // counts.
    std::deque<std::int64_t>& times = found->second;
    while (!times.empty() && times.front() <= now - window_) times.pop_front();
    return static_cast<int>(times.size());
}

void WindowedCounter::Add(const std::string& key, std::int64_t now) {
    ForgetOldKeys(now);
    events_[key].push_back(now);
}

void WindowedCounter::ForgetOldKeys(std::int64_t now) {
    if (now < nextSweep_) return;
    // The full sweep runs at most once per window, so most calls touch a single key.
    nextSweep_ = now + window_;
    for (auto it = events_.begin(); it != events_.end();) {
        it = it->second.empty() || it->second.back() <= now - window_ ? events_.erase(it) : std::next(it);
    }
}

}  // namespace server
