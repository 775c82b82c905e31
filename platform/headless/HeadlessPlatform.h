#pragma once
// The platform without a window: a stepped clock, a settable screen size and recording fakes of every
// service. Input is injected straight into the engine's Input; pause, resume and a closed window are
// queued here and reported at the next platform events step.
#include <functional>
#include <vector>

#include "engine/platform/Platform.h"
#include "platform/headless/FakeAdsNetwork.h"
#include "platform/headless/FakeApplication.h"
#include "platform/headless/FakeAudioOutput.h"
#include "platform/headless/FakeRenderer.h"
#include "platform/headless/FakeShareSheet.h"
#include "platform/headless/FakeUrlOpener.h"
#include "platform/headless/SteppedClock.h"

namespace engine {

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(glm::ivec2 screenSize = {720, 1280}, double clockStart = 0.0);

    engine::Clock& GetClock() override { return clock_; }
    glm::ivec2 ScreenSize() const override { return screenSize_; }
    void PollEvents(Engine& engine) override;
    AudioOutput& Audio() override { return audio_; }
    ShareSheet& Share() override { return share_; }
    AdsNetwork& Ads() override { return ads_; }
    UrlOpener& Urls() override { return urls_; }
    Application& App() override { return app_; }
    Renderer* GetRenderer() override { return rendering_ ? &renderer_ : nullptr; }

    // ---- Test controls ----
    SteppedClock& Clock() { return clock_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }
    // Reported as Engine::NotifyApplicationPause at the next platform events step.
    void QueuePause(bool paused) { pauses_.push_back(paused); }
    // Reported as Engine::RequestQuit at the next platform events step (the window was closed).
    void QueueWindowClose() { closeQueued_ = true; }
    // Called at every platform events step, after the queued reports (null to remove).
    void SetPollHook(std::function<void(Engine&)> hook) { pollHook_ = std::move(hook); }
    // Whether the engine gets a renderer (the fake renderer, on at first).
    void SetRendering(bool rendering) { rendering_ = rendering; }

    FakeAudioOutput& FakeAudio() { return audio_; }
    FakeShareSheet& FakeShare() { return share_; }
    FakeAdsNetwork& FakeAds() { return ads_; }
    FakeUrlOpener& FakeUrls() { return urls_; }
    FakeApplication& FakeApp() { return app_; }
    FakeRenderer& FakeRender() { return renderer_; }
    std::uint64_t PollCount() const { return polls_; }

private:
    SteppedClock clock_;
    glm::ivec2 screenSize_;
    FakeAudioOutput audio_;
    FakeShareSheet share_;
    FakeAdsNetwork ads_;
    FakeUrlOpener urls_;
    FakeApplication app_;
    FakeRenderer renderer_;
    bool rendering_ = true;
    std::vector<bool> pauses_;
    bool closeQueued_ = false;
    std::function<void(Engine&)> pollHook_;
    std::uint64_t polls_ = 0;
};

}  // namespace engine
