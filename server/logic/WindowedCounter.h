#pragma once
// Events per key within a sliding window of wall-clock seconds, for limits such as "at most three
// an hour". Keys whose events have all left the window are forgotten, so the table stays as small
// as the recent traffic. Logic thread only.
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

namespace server {

class WindowedCounter {
public:
    explicit WindowedCounter(std::int64_t windowSeconds) : window_(windowSeconds) {}

    // Events of the key still within the window at `now`.
    int Count(const std::string& key, std::int64_t now);
    bool HasRoom(const std::string& key, std::int64_t now, int limit) { return Count(key, now) < limit; }
    void Add(const std::string& key, std::int64_t now);

private:
    void ForgetOldKeys(std::int64_t now);

    std::int64_t window_;
    std::unordered_map<std::string, std::deque<std::int64_t>> events_;
    std::int64_t nextSweep_ = 0;
};

}  // namespace server
