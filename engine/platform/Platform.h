#pragma once
// What the engine needs from the machine it runs on: a clock, the screen size, event polling and the
// services. `platform/headless` implements all of it with recording fakes, `platform/sdl` with a window.
#include <glm/vec2.hpp>

#include "engine/Time.h"
#include "engine/platform/AdsNetwork.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioOutput.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

class Engine;

class Platform {
public:
    virtual ~Platform() = default;

    virtual Clock& GetClock() = 0;
    // Screen (window) size in pixels.
    virtual glm::ivec2 ScreenSize() const = 0;
    // The platform events step of a frame: inject input into engine.Input(), report pause and resume
    // with engine.NotifyApplicationPause, a closed window with engine.RequestQuit, and raise the
    // completions of share and ads requests.
    virtual void PollEvents(Engine& engine) = 0;

    virtual AudioOutput& Audio() = 0;
    virtual ShareSheet& Share() = 0;
    virtual AdsNetwork& Ads() = 0;
    virtual UrlOpener& Urls() = 0;
    virtual Application& App() = 0;
    // Null when nothing is drawn.
    virtual Renderer* GetRenderer() = 0;
};

}  // namespace engine
