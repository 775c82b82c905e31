#pragma once
// A clock that moves only when told: tests advance it by exact steps (kept in whole nanoseconds, so
// ten steps of 0.1 s make exactly 1 s).
#include <cmath>
#include <cstdint>

#include "engine/Time.h"

namespace engine {

class SteppedClock : public Clock {
public:
    explicit SteppedClock(double start = 0.0) : nanoseconds_(ToNanoseconds(start)) {}

    double Now() const override { return static_cast<double>(nanoseconds_) * 1e-9; }
    // Negative steps are ignored: the clock never goes back.
    void Advance(double seconds) {
        if (seconds > 0.0) nanoseconds_ += ToNanoseconds(seconds);
    }
    void Set(double seconds) {
        const std::int64_t ns = ToNanoseconds(seconds);
        if (ns > nanoseconds_) nanoseconds_ = ns;
    }

private:
    static std::int64_t ToNanoseconds(double seconds) {
        return static_cast<std::int64_t>(std::llround(seconds * 1e9));
    }
    std::int64_t nanoseconds_;
};

}  // namespace engine
