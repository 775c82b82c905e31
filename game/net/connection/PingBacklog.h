#pragma once
// The codes of the last pings sent with their times, and the round-trip times measured from their
// acknowledgements: the latest one and a moving average. Safe to use from any thread.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace net {

class PingBacklog {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kBacklogSize = 10;
    static constexpr std::size_t kAverageSamples = 10;

    // The oldest entry is overwritten once the backlog is full.
    void RecordSent(std::uint16_t pingCode, Clock::time_point sentAt);
    // True when the code is in the backlog: its round trip is recorded and the entry used up.
    bool RecordAcknowledged(std::uint16_t pingCode, Clock::time_point receivedAt);

    // Seconds; 0 until a round trip was recorded.
    double LatestRoundTripTime() const;
    double AverageRoundTripTime() const;

private:
    struct Entry {
        std::uint16_t code = 0;
        Clock::time_point sentAt;
        bool pending = false;
    };

    mutable std::mutex mutex_;
    std::array<Entry, kBacklogSize> entries_{};
    std::size_t nextEntry_ = 0;
    double latest_ = 0.0;
    std::array<double, kAverageSamples> samples_{};
    std::size_t sampleCount_ = 0;
    std::size_t nextSample_ = 0;
};

}  // namespace net
