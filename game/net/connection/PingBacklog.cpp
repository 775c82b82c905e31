/*
 * Matches ping acknowledgements to sent pings by their code and keeps the resulting round-trip
 * times. Sent pings and measured times each sit in a ring of fixed size, and one mutex guards
 * both.
 */
#include "game/net/connection/PingBacklog.h"

#include <numeric>

namespace net {

void PingBacklog::RecordSent(std::uint16_t pingCode, Clock::time_point sentAt) {
    std::lock_guard lock(mutex_);
    entries_[nextEntry_] = Entry{pingCode, sentAt, true};
    nextEntry_ = (nextEntry_ + 1) % kBacklogSize;
}

bool PingBacklog::RecordAcknowledged(std::uint16_t pingCode, Clock::time_point receivedAt) {
    std::lock_guard lock(mutex_);
    // Newest first, should a code repeat within the backlog.
    for (std::size_t i = 1; i <= kBacklogSize; ++i) {
        // Adding kBacklogSize first keeps the unsigned index from going below zero: with
        // nextEntry_ 0 and i 1 it is 9, the slot written last.
        Entry& entry = entries_[(nextEntry_ + kBacklogSize - i) % kBacklogSize];
        // Skipping used entries keeps a duplicate acknowledgement from adding a second sample.
        if (!entry.pending || entry.code != pingCode) continue;
        entry.pending = false;
        latest_ = std::chrono::duration<double>(receivedAt - entry.sentAt).count();
        samples_[nextSample_] = latest_;
        nextSample_ = (nextSample_ + 1) % kAverageSamples;
        if (sampleCount_ < kAverageSamples) ++sampleCount_;
        return true;
    }
    return false;
}

double PingBacklog::LatestRoundTripTime() const {
    std::lock_guard lock(mutex_);
    return latest_;
}

double PingBacklog::AverageRoundTripTime() const {
    std::lock_guard lock(mutex_);
    if (sampleCount_ == 0) return 0.0;
    // Samples fill from slot 0, so the first sampleCount_ slots are the used ones even before the
    // ring is full.
    return std::accumulate(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(sampleCount_),
                           0.0) /
           static_cast<double>(sampleCount_);
}

}  // namespace net
