/*
 * Turns the server's steady clock into universal time and breaks that time into days, months and
 * text. The wall time is read once at construction; from then on only the steady clock moves it,
 * so a change of the system clock has no effect. Dates and times of day rest on the same floored
 * day number, which keeps them consistent.
 */
#include "server/logic/WallClock.h"

#include <cstdio>

namespace server {

namespace {

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    // Plain division rounds toward zero and would put second -1 on day 0; rounding down puts it on
    // day -1.
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

std::chrono::year_month_day DateOf(std::int64_t seconds) {
    return std::chrono::year_month_day(
        std::chrono::sys_days(std::chrono::days(WallClock::DayNumber(seconds))));
}

}  // namespace

WallClock::WallClock(const ServerClock& clock, std::optional<std::chrono::system_clock::time_point> start)
    : clock_(clock),
      steadyStart_(clock.Now()),
      wallStartSeconds_(std::chrono::duration_cast<std::chrono::seconds>(
                            start.value_or(std::chrono::system_clock::now()).time_since_epoch())
                            .count()) {}

std::int64_t WallClock::NowSeconds() const {
    return wallStartSeconds_ +
           std::chrono::duration_cast<std::chrono::seconds>(clock_.Now() - steadyStart_).count();
}

std::string WallClock::Format(std::int64_t seconds) {
    const std::chrono::year_month_day date = DateOf(seconds);
    // The floored day keeps this within 0 to 86399: second -1 gives -1 + 86400 = 86399, shown as
    // 23:59:59.
    const std::int64_t secondOfDay = seconds - DayNumber(seconds) * 86400;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                  static_cast<int>(secondOfDay % 60));
    return text;
}

std::int64_t WallClock::DayNumber(std::int64_t seconds) {
    return FloorDiv(seconds, 86400);
}

int WallClock::Season(std::int64_t seconds) {
    const std::chrono::year_month_day date = DateOf(seconds);
    // March 2024 gives 2024 * 12 + 3 - 1 = 24290, and SeasonName turns that back into 2024-03.
    // Neighbouring months differ by one, also across a new year.
    return static_cast<int>(date.year()) * 12 + static_cast<int>(static_cast<unsigned>(date.month())) - 1;
}

std::string WallClock::SeasonName(int season) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", season / 12, season % 12 + 1);
    return text;
}

}  // namespace server
