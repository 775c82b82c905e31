#pragma once
// A test harness: an engine on the headless platform, stepped by a chosen frame time, with the log
// captured. The headless UI driver (HeadlessUiDriver) works on the same engine and input.
//
//   HeadlessHarness h;
//   h.RegisterScene("Lobby", BuildLobby);
//   h.LoadSceneNow("Lobby");
//   h.StepSeconds(5.0);
//   EXPECT_TRUE(h.Log().Contains("..."));
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "platform/headless/HeadlessPlatform.h"

namespace engine {

struct HeadlessHarnessOptions {
    EngineServices services;
    EngineOptions engine;
    glm::ivec2 screenSize{720, 1280};
    double clockStart = 0.0;
    // Frame time of Step, StepSeconds and RunUntil when none is given.
    double frameTime = 1.0 / 60.0;
    // Whether log lines also go to standard error while the harness lives.
    bool logToConsole = true;
};

class HeadlessHarness {
public:
    explicit HeadlessHarness(HeadlessHarnessOptions options = {});
    ~HeadlessHarness();
    HeadlessHarness(const HeadlessHarness&) = delete;
    HeadlessHarness& operator=(const HeadlessHarness&) = delete;

    Engine& GetEngine() { return *engine_; }
    HeadlessPlatform& Platform() { return platform_; }
    SteppedClock& Clock() { return platform_.Clock(); }
    engine::Input& Input() { return engine_->Input(); }
    engine::Time& Time() { return engine_->Time(); }
    // Every line logged while the harness lives.
    CapturingLogSink& Log() { return *log_; }

    void RegisterScene(std::string name, Engine::SceneBuilder builder);
    SceneLoad LoadScene(std::string_view name);
    // Requests the load and steps until it completes (at most `maxFrames` frames); false when the
    // name is unknown or the load did not complete.
    bool LoadSceneNow(std::string_view name, int maxFrames = 10);

    // Each frame advances the clock by dt seconds, then runs Engine::Step. dt < 0: the default frame time.
    void Step(int frames = 1, double dt = -1.0);
    // Steps frames of dt until `seconds` of clock time have passed (the last frame may end past it).
    void StepSeconds(double seconds, double dt = -1.0);
    // Steps until the condition holds after a frame (checked before the first frame too), at most
    // maxFrames frames; returns whether it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 10000, double dt = -1.0);
    std::uint64_t FramesStepped() const { return frames_; }

private:
    double FrameTime(double dt) const { return dt < 0.0 ? options_.frameTime : dt; }

    HeadlessHarnessOptions options_;
    std::unique_ptr<CapturingLogSink> log_;
    HeadlessPlatform platform_;
    std::unique_ptr<Engine> engine_;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
