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
    // Open an audio device (off: silent output, no device touched).
    bool audio = true;
    // The pictures the renderer resolves sprites and textures from (null: ImageLibrary::Shared()).
    engine::ImageLibrary* images = nullptr;
};

// Null, with the reason logged as an error, when SDL, the window or every GL context fails.
std::unique_ptr<engine::Platform> CreateSdlPlatform(const SdlPlatformOptions& options = {});

}  // namespace sdlplatform
