#pragma once
// The engine's clocks. A `Clock` reports real seconds; `Time` turns the clock's readings, taken once
// at the start of each frame, into the frame's durations and the game and real times.
#include <cstdint>

namespace engine {

// A source of real time in seconds (any origin; only differences matter).
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

// Frame timing. Game time advances by each frame's duration times the time scale; real time is the
// clock's reading since the engine started, never scaled. A frame's duration is the clock's advance
// since the previous frame (for the first frame: since the engine started), clamped to the maximum
// delta when one is set.
class Time {
public:
    explicit Time(double maximumDeltaTime = 0.0) : maximumDeltaTime_(maximumDeltaTime) {}

    // The frame's duration times the time scale, in seconds.
    float DeltaTime() const { return static_cast<float>(deltaTime_); }
    // The frame's duration, unscaled (clamped to the maximum delta when one is set).
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    // The same two durations in full precision.
    double DeltaTimePrecise() const { return deltaTime_; }
    double UnscaledDeltaTimePrecise() const { return unscaledDeltaTime_; }
    // Sum of every frame's DeltaTime.
    double GameTime() const { return gameTime_; }
    // Seconds of the clock since the engine started, read at the start of the current frame.
    double RealTime() const { return realTime_; }
    float TimeScale() const { return timeScale_; }
    // Negative scales count as 0. The new scale applies from the next frame on.
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Frames begun so far (1 during the first frame).
    std::uint64_t FrameCount() const { return frameCount_; }
    // 0 means no clamp.
    double MaximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(double seconds) { maximumDeltaTime_ = seconds < 0.0 ? 0.0 : seconds; }

    // Called by the engine: the clock's reading when the engine started, and at each frame's start.
    void Start(double now);
    void BeginFrame(double now);

private:
    double maximumDeltaTime_ = 0.0;
    double startedAt_ = 0.0;
    double lastFrameAt_ = 0.0;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    float timeScale_ = 1.0f;
    std::uint64_t frameCount_ = 0;
};

}  // namespace engine
