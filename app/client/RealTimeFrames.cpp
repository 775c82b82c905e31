/*
 * Paces engine frames on a steady clock, which changes of the system time do not disturb. The
 * first Step does not wait.
 */
#include "app/client/RealTimeFrames.h"

#include <algorithm>
#include <thread>

#include "engine/Engine.h"

namespace client {

RealTimeFrames::RealTimeFrames(engine::Engine& engine, double framesPerSecond, BeforeFrame beforeFrame)
    : engine_(engine),
      framesPerSecond_(framesPerSecond > 0.0 ? framesPerSecond : kDefaultFramesPerSecond),
      beforeFrame_(std::move(beforeFrame)),
      period_(
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond_))),
      start_(Clock::now()),
      nextFrame_(start_) {}

void RealTimeFrames::Step() {
    std::this_thread::sleep_until(nextFrame_);
    const Clock::time_point now = Clock::now();
    // With a period of 16 ms and a frame due at 100, waking at 101 makes the next one due at 116,
    // so small delays do not add up. Waking at 150 makes it due at 150, so the missed frames are
    // dropped.
    nextFrame_ = std::max(nextFrame_ + period_, now);
    if (beforeFrame_) beforeFrame_(std::chrono::duration<double>(now - start_).count());
    engine_.Step();
}

}  // namespace client
