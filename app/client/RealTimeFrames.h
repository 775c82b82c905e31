#pragma once
// Runs the engine's frames paced in real time: each Step waits until the next frame is due, then
// runs one frame. A program that falls behind runs its next frame at once and does not try to catch
// up with a burst of frames.
#include <chrono>
#include <functional>

namespace engine {
class Engine;
}

namespace client {

class RealTimeFrames {
public:
    // Called before every frame with the real seconds since this object was made (the headless
    // platform's clock follows it that way).
    using BeforeFrame = std::function<void(double elapsedSeconds)>;

    static constexpr double kDefaultFramesPerSecond = 60.0;

    RealTimeFrames(engine::Engine& engine, double framesPerSecond, BeforeFrame beforeFrame);

    void Step();
    double FramesPerSecond() const { return framesPerSecond_; }

private:
    using Clock = std::chrono::steady_clock;

    engine::Engine& engine_;
    double framesPerSecond_;
    BeforeFrame beforeFrame_;
    Clock::duration period_;
    Clock::time_point start_;
    Clock::time_point nextFrame_;
};

}  // namespace client
