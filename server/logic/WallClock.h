#pragma once
// Universal time as the logic sees it: the wall time at start plus however far the ServerClock has
// moved, so tests that step the clock also step the dates, days and seasons.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "server/net/ServerClock.h"

namespace server {

class WallClock {
public:
    WallClock(const ServerClock& clock, std::optional<std::chrono::system_clock::time_point> start);

    // Whole seconds since 1970, universal time.
    std::int64_t NowSeconds() const;

    // "yyyy-MM-dd HH:mm:ss" in universal time.
    static std::string Format(std::int64_t seconds);
    // Whole days since 1970.
    static std::int64_t DayNumber(std::int64_t seconds);
    // A month: year * 12 + month - 1. Seasons last one calendar month.
    static int Season(std::int64_t seconds);
    // "yyyy-MM", for log lines.
    static std::string SeasonName(int season);

private:
    const ServerClock& clock_;
    TimePoint steadyStart_;
    std::int64_t wallStartSeconds_;
};

}  // namespace server
