#pragma once
// The seven-day sign-in gift cycle: the first sign-in of a day (universal time) gives the next day of
// the cycle when the previous gift was given the day before, else day 1; day 7 is followed by day 1.
// Further sign-ins the same day give nothing.
#include <cstdint>

namespace server {

struct DailySignIn {
    std::uint8_t day = 0;  // 1 to 7
    bool giftDue = false;
};

DailySignIn NextDailySignIn(std::uint8_t lastDay, std::int64_t lastDate, std::int64_t today);

}  // namespace server
