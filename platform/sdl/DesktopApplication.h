#pragma once
// The application on a desktop: quitting ends the frame loop, temporary files go under the user's
// cache folder ($XDG_CACHE_HOME/parcelora, else ~/.cache/parcelora).
#include <string>

#include "engine/platform/Application.h"

namespace sdlplatform {

class DesktopApplication : public engine::Application {
public:
    void RequestQuit() override { quit_ = true; }
    bool QuitRequested() const override { return quit_; }
    std::string PlatformName() const override { return "Linux"; }
    std::string TemporaryCachePath() const override;

private:
    bool quit_ = false;
};

}  // namespace sdlplatform
