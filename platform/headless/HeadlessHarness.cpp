/*
 * Runs an engine frame by frame on a clock that moves only when told to. LoadSceneNow, StepSeconds
 * and RunUntil all go through Step, which holds the one place where time advances. LoadScene only
 * requests a load, which then needs steps to complete.
 */
#include "platform/headless/HeadlessHarness.h"

#include <cmath>

namespace engine {

// Members are built in the order the header declares them: the log sink before the engine, to
// catch its first lines, and the platform before the engine that is handed it.
HeadlessHarness::HeadlessHarness(HeadlessHarnessOptions options)
    : options_(options),
      log_(std::make_unique<CapturingLogSink>()),
      platform_(options.screenSize, options.clockStart),
      engine_(std::make_unique<Engine>(platform_, options.services, options.engine)) {
    if (!options_.logToConsole) engine::Log::SetConsoleEnabled(false);
}

HeadlessHarness::~HeadlessHarness() {
    // The engine goes first: its components may log, and may use the platform, while they are destroyed.
    engine_.reset();
    // Comes after the engine's destruction, so its last lines stay off the console too.
    if (!options_.logToConsole) engine::Log::SetConsoleEnabled(true);
}

void HeadlessHarness::RegisterScene(std::string name, Engine::SceneBuilder builder) {
    engine_->RegisterScene(std::move(name), std::move(builder));
}

SceneLoad HeadlessHarness::LoadScene(std::string_view name) {
    return engine_->LoadScene(name);
}

bool HeadlessHarness::LoadSceneNow(std::string_view name, int maxFrames) {
    SceneLoad load = engine_->LoadScene(name);
    if (load.Failed()) return false;
    for (int i = 0; i < maxFrames && !load.IsDone() && !load.Failed(); ++i) Step(1);
    return load.IsDone();
}

void HeadlessHarness::Step(int frames, double dt) {
    const double step = FrameTime(dt);
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so the frame already sees the new time.
        platform_.Clock().Advance(step);
        engine_->Step();
        ++frames_;
    }
}

void HeadlessHarness::StepSeconds(double seconds, double dt) {
    const double step = FrameTime(dt);
    // A zero frame time would never cover the span and would divide by zero below.
    if (step <= 0.0 || seconds <= 0.0) return;
    // The small subtraction keeps a quotient that rounding left a hair above 30 at 30 frames, not
    // 31. A real remainder still rounds up: 1 s at 0.3 s gives 3.33, so 4 frames.
    const int frames = static_cast<int>(std::ceil(seconds / step - 1e-9));
    Step(frames, step);
}

bool HeadlessHarness::RunUntil(const std::function<bool()>& condition, int maxFrames, double dt) {
    if (condition()) return true;
    for (int i = 0; i < maxFrames; ++i) {
        Step(1, dt);
        if (condition()) return true;
    }
    return false;
}

}  // namespace engine
