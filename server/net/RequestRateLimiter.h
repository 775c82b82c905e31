#pragma once
// A token bucket: `burst` requests at once, refilled at `perSecond`. Not thread-safe; each
// connection owns one and uses it on its own strand.
#include <chrono>

namespace server {

class RequestRateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RequestRateLimiter(double perSecond, double burst)
        : perSecond_(perSecond), burst_(burst), tokens_(burst) {}

    // Takes one token; false when the bucket is empty.
    bool TryTake(Clock::time_point now = Clock::now());

private:
    double perSecond_;
    double burst_;
    double tokens_;
    Clock::time_point last_{};
};

}  // namespace server
