#pragma once
// Records quit requests; its platform name is "Headless".
#include <string>

#include "engine/platform/Application.h"

namespace engine {

class FakeApplication : public Application {
public:
    FakeApplication();

    void RequestQuit() override { ++quitRequests_; }
    bool QuitRequested() const override { return quitRequests_ > 0; }
    int QuitRequestCount() const { return quitRequests_; }
    std::string PlatformName() const override { return platformName_; }
    void SetPlatformName(std::string name) { platformName_ = std::move(name); }
    // A folder of its own below the system's temporary folder (created on demand).
    std::string TemporaryCachePath() const override;
    void SetTemporaryCachePath(std::string path) { cachePath_ = std::move(path); }

private:
    int quitRequests_ = 0;
    std::string platformName_ = "Headless";
    std::string cachePath_;
};

}  // namespace engine
