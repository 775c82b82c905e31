/*
 * Works out the next gift day from plain day numbers, keeping no state.
 */
#include "server/logic/DailySignIn.h"

namespace server {

DailySignIn NextDailySignIn(std::uint8_t lastDay, std::int64_t lastDate, std::int64_t today) {
    if (lastDate == today) {
        return DailySignIn{lastDay, false};
    }
    // Day 3 yesterday gives 4; day 7 gives 1.
    const bool continues = lastDate == today - 1 && lastDay >= 1 && lastDay <= 6;
    return DailySignIn{static_cast<std::uint8_t>(continues ? lastDay + 1 : 1), true};
}

}  // namespace server
