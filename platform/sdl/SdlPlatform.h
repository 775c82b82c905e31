#pragma once
// The platform on SDL2: one window with one GL context (OpenGL ES 3.0, else desktop GL 3.3 core),
// the GL renderer, sound through SDL2_mixer (silent where no audio device opens), touch, mouse,
// wheel and keyboard input, links through the system browser, pause and resume from the window's
// focus. With SDL_VIDEODRIVER=offscreen it runs without any display (EGL on Mesa's llvmpipe).
//
// The game sees a portrait frame of the logical size's shape: the largest such frame fitting the
// window, drawn into an offscreen frame buffer and shown centred with black bars. ScreenSize() is
// that frame's size in pixels; input is mapped into it (pixels from the lower left).
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/Platform.h"
#include "platform/sdl/DesktopAdsNetwork.h"
#include "platform/sdl/DesktopApplication.h"
#include "platform/sdl/DesktopShareSheet.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/input/SdlInputMapper.h"

namespace engine {
class ImageLibrary;
}

namespace sdlplatform {

struct SdlPlatformOptions {
    std::string title = "Parcelora";
    // The window's size in screen coordinates, and the frame's shape.
    glm::ivec2 logicalSize{720, 1280};
    bool resizable = true;
    // Wait for the display's refresh when showing a frame (off for benches and captures).
    bool vsync = true;
    // Try desktop GL 3.3 core before OpenGL ES 3.0.
    bool desktopGlFirst = false;
    // Open an audio device (off: silent output, no device touched).
    bool audio = true;
    // The pictures the renderer resolves sprites and textures from (null: ImageLibrary::Shared()).
    engine::ImageLibrary* images = nullptr;
    // How the demo ads network serves.
    DemoAdsOptions ads;
};

class FrameThrottle;
class GlRenderer;
class SdlWindow;

class SdlPlatform : public engine::Platform {
public:
    // Null, with the reason logged as an error, when SDL, the window or every GL context fails.
    static std::unique_ptr<SdlPlatform> Create(const SdlPlatformOptions& options);
    ~SdlPlatform() override;

    engine::Clock& GetClock() override { return clock_; }
    glm::ivec2 ScreenSize() const override { return framePixels_; }
    // SDL's events: input, window focus and minimising (pause and resume), the window closing (quit);
    // then text input follows the focused input field, and share and ads answers are raised.
    void PollEvents(engine::Engine& engine) override;
    engine::AudioOutput& Audio() override { return *audio_; }
    engine::ShareSheet& Share() override { return share_; }
    engine::AdsNetwork& Ads() override { return ads_; }
    engine::UrlOpener& Urls() override { return urls_; }
    engine::Application& App() override { return app_; }
    engine::Renderer* GetRenderer() override;

    GlRenderer& Gl() { return *renderer_; }
    SdlWindow& Window() { return *window_; }
    // Whether sound reaches a device (false: the silent output).
    bool HasAudioDevice() const { return audioDevice_; }
    bool TextInputActive() const;

private:
    SdlPlatform() = default;
    void UpdateFrame();
    void Present(const class RenderTarget& frame);

    SdlPlatformOptions options_;
    SdlClock clock_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<FrameThrottle> throttle_;
    std::unique_ptr<engine::AudioOutput> audio_;
    bool audioDevice_ = false;
    DesktopShareSheet share_;
    DesktopAdsNetwork ads_;
    SdlUrlOpener urls_;
    DesktopApplication app_;
    SdlInputMapper input_;
    glm::ivec2 framePixels_{720, 1280};
    bool paused_ = false;
    bool offscreen_ = false;
    bool sdlStarted_ = false;
};

// Null, with the reason logged as an error, when SDL, the window or every GL context fails.
std::unique_ptr<engine::Platform> CreateSdlPlatform(const SdlPlatformOptions& options = {});

}  // namespace sdlplatform
