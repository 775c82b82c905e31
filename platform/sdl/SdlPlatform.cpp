/*
 * Starts SDL, opens the window, the renderer and the sound, then feeds the engine from SDL's
 * events. Create builds these in the order they depend on each other and gives up when video,
 * window or renderer fails, while missing sound is replaced by a silent output. UpdateFrame refits
 * the frame and tells the input mapper and the renderer about it. PollEvents drains the queue
 * before it settles text input and lets the share sheet and the ads answer. Present is the
 * renderer's way back to the window.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "platform/sdl/FrameFit.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/audio/MixerAudioOutput.h"
#include "platform/sdl/audio/SilentAudioOutput.h"
#include "platform/sdl/render/FrameThrottle.h"
#include "platform/sdl/render/GlRenderer.h"

namespace sdlplatform {

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options) {
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    platform->options_ = options;
    platform->ads_.SetOptions(options.ads);
    // A window that loses focus while minimised stays paused rather than being torn down.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("SdlPlatform: SDL video does not start: ") + SDL_GetError());
        return nullptr;
    }
    // Set as soon as SDL runs, so the destructor calls SDL_Quit after a later failure in Create,
    // but not when SDL_Init itself failed.
    platform->sdlStarted_ = true;
    std::string error;
    platform->window_ =
        SdlWindow::Open(SdlWindowOptions{options.title, options.logicalSize, options.resizable, options.vsync,
                                         options.desktopGlFirst},
                        error);
    if (platform->window_ == nullptr) {
        engine::Log::Error("SdlPlatform: " + error + " (video driver " + SDL_GetCurrentVideoDriver() + ")");
        return nullptr;
    }
    const engine::ImageLibrary& images =
        options.images != nullptr ? *options.images : engine::ImageLibrary::Shared();
    platform->renderer_ = GlRenderer::Create(platform->window_->IsEs(), images, error);
    if (platform->renderer_ == nullptr) {
        engine::Log::Error("SdlPlatform: " + error);
        return nullptr;
    }
    platform->offscreen_ = std::string(SDL_GetCurrentVideoDriver()) == "offscreen";
    // The present callback keeps this raw pointer. It stays valid when the unique_ptr is moved,
    // because the object itself stays put on the heap, and the destructor drops the renderer
    // before the platform is gone.
    SdlPlatform* self = platform.get();
    platform->throttle_ = std::make_unique<FrameThrottle>();
    platform->renderer_->SetPresent([self](const RenderTarget& frame) { self->Present(frame); });
    engine::Log::Info("SdlPlatform: " + platform->window_->Description() + ", video driver " +
                      SDL_GetCurrentVideoDriver());

    if (options.audio) {
        std::unique_ptr<MixerAudioOutput> mixer = MixerAudioOutput::Open(error);
        if (mixer != nullptr) {
            platform->audio_ = std::move(mixer);
            platform->audioDevice_ = true;
        } else {
            engine::Log::Warning("SdlPlatform: no sound (" + error + "); sounds play silently");
        }
    }
    // Covers both audio switched off and a device that did not open. Audio() dereferences this
    // pointer, so it must be set before Create returns.
    if (platform->audio_ == nullptr) platform->audio_ = std::make_unique<SilentAudioOutput>(platform->clock_);

    // Typed text is wanted only while an input field is focused.
    SDL_StopTextInput();
    // Needs both the window and the renderer; until this call the frame size is only the member's
    // default.
    platform->UpdateFrame();
    return platform;
}

// Also runs for a platform that Create gave up on, where resetting a null pointer does nothing.
// The resets are written out because members are otherwise destroyed after this body, which would
// be after SDL_Quit.
SdlPlatform::~SdlPlatform() {
    // GL objects go while the context is still current, the sound before SDL stops.
    throttle_.reset();
    renderer_.reset();
    audio_.reset();
    window_.reset();
    if (sdlStarted_) SDL_Quit();
}

engine::Renderer* SdlPlatform::GetRenderer() {
    return renderer_.get();
}

void SdlPlatform::UpdateFrame() {
    const glm::ivec2 windowSize = window_->Size();
    // The frame's pixels come from the drawable, but the input fit below uses the window's screen
    // coordinates, as mouse events do. With a 720 x 1280 window and a 1440 x 2560 drawable, a
    // click at (360, 640) becomes frame pixel (720, 1280).
    framePixels_ = FrameFit::FramePixels(options_.logicalSize, window_->DrawableSize());
    input_.SetFrame(FrameFit::Of(options_.logicalSize, windowSize), windowSize, framePixels_);
    renderer_->SetFrameSize(framePixels_);
}

void SdlPlatform::Present(const RenderTarget& frame) {
    (void)frame;
    // Nobody sees an offscreen window: the frame stays in its buffer for read-backs, and the driver
    // is kept from queuing frames without end.
    if (offscreen_) {
        throttle_->FrameQueued();
        return;
    }
    renderer_->ShowIn(window_->DrawableSize());
    window_->Swap();
}

void SdlPlatform::PollEvents(engine::Engine& engine) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            engine.RequestQuit();
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            // Starts from the current state, so events that say nothing about pausing change
            // nothing. Minimising usually brings a focus loss as well, and the comparison after
            // the switch turns the two into one notification.
            bool pause = paused_;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // SDL can send both size events for one resize; fitting twice gives the same
                    // result.
                    UpdateFrame();
                    renderer_->RedrawNext();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // The window lost what it showed: the kept frame is presented again.
                    renderer_->RedrawNext();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    pause = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    pause = false;
                    renderer_->RedrawNext();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    engine.RequestQuit();
                    break;
                default:
                    break;
            }
            if (pause != paused_) {
                paused_ = pause;
                engine.NotifyApplicationPause(pause);
            }
            continue;
        }
        input_.Handle(event, engine.Input());
    }

    const engine::EventSystem* events = engine::EventSystem::Find(engine);
    // The cast gives null when nothing is selected or when the selected control is not an input
    // field, and both mean no text input.
    const auto* field =
        events != nullptr ? dynamic_cast<const engine::InputField*>(events->CurrentSelectable()) : nullptr;
    const bool wantText = field != nullptr && field->IsFocused();
    // Compared with SDL's own state, so starting and stopping happen on a change and not on each
    // poll.
    if (wantText != TextInputActive()) {
        if (wantText) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    share_.Complete(engine);
    ads_.RaiseDue(engine);
}

bool SdlPlatform::TextInputActive() const {
    return SDL_IsTextInputActive() == SDL_TRUE;
}

std::unique_ptr<engine::Platform> CreateSdlPlatform(const SdlPlatformOptions& options) {
    return SdlPlatform::Create(options);
}

}  // namespace sdlplatform
