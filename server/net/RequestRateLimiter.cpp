/*
 * Refills the bucket by the time since the previous call, then takes a token if a whole one is
 * there.
 */
#include "server/net/RequestRateLimiter.h"

#include <algorithm>

namespace server {

bool RequestRateLimiter::TryTake(Clock::time_point now) {
    if (last_ != Clock::time_point{} && now > last_) {
        const double seconds = std::chrono::duration<double>(now - last_).count();
        // At 10 per second, 0.25 s adds 2.5 tokens; fractions are kept, and burst_ caps the total.
        tokens_ = std::min(burst_, tokens_ + seconds * perSecond_);
    }
    last_ = now;
    if (tokens_ < 1.0) return false;
    tokens_ -= 1.0;
    return true;
}

}  // namespace server
