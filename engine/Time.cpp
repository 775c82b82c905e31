/*
 * Turns clock readings into frame times; Start must run before the first BeginFrame, whose
 * duration counts from its reading.
 */
#include "engine/Time.h"

namespace engine {

void Time::Start(double now) {
    startedAt_ = now;
    lastFrameAt_ = now;
    realTime_ = 0.0;
}

void Time::BeginFrame(double now) {
    double advance = now - lastFrameAt_;
    if (advance < 0.0) advance = 0.0;
    // Stored unclamped, so time cut off by the maximum is dropped, not carried into the next
    // frame.
    lastFrameAt_ = now;
    if (maximumDeltaTime_ > 0.0 && advance > maximumDeltaTime_) advance = maximumDeltaTime_;
    unscaledDeltaTime_ = advance;
    deltaTime_ = advance * static_cast<double>(timeScale_);
    gameTime_ += deltaTime_;
    realTime_ = now - startedAt_;
    ++frameCount_;
}

}  // namespace engine
