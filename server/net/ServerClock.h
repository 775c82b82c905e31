#pragma once
// The server's notion of time. The logic reads it through this interface so tests can step it.
#include <atomic>
#include <chrono>

namespace server {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;
using Duration = Clock::duration;

class ServerClock {
public:
    virtual ~ServerClock() = default;
    virtual TimePoint Now() const = 0;
};

class SystemServerClock final : public ServerClock {
public:
    TimePoint Now() const override { return Clock::now(); }
};

// A clock that only moves when told to; safe to read from any thread.
class ManualServerClock final : public ServerClock {
public:
    TimePoint Now() const override { return TimePoint(Duration(ticks_.load())); }
    void Advance(Duration by) { ticks_.fetch_add(by.count()); }
    template <typename Rep, typename Period>
    void Advance(std::chrono::duration<Rep, Period> by) {
        Advance(std::chrono::duration_cast<Duration>(by));
    }

private:
    std::atomic<Duration::rep> ticks_{std::chrono::duration_cast<Duration>(std::chrono::hours(1)).count()};
};

}  // namespace server
