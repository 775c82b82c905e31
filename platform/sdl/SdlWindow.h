#pragma once
// The window and its GL context: OpenGL ES 3.0 first, desktop GL 3.3 core where ES is absent.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace sdlplatform {

struct SdlWindowOptions {
    std::string title;
    glm::ivec2 size{720, 1280};
    bool resizable = true;
    bool vsync = true;
    bool desktopGlFirst = false;
};

class SdlWindow {
public:
    // Null, with `error` set, when the window or every context fails. SDL's video must be running.
    static std::unique_ptr<SdlWindow> Open(const SdlWindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    // In screen coordinates (what mouse events use) and in pixels (what GL draws).
    glm::ivec2 Size() const;
    glm::ivec2 DrawableSize() const;
    bool IsEs() const { return es_; }
    // "OpenGL ES 3.2 Mesa ... (llvmpipe ...)", for the log.
    const std::string& Description() const { return description_; }
    void Swap();

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool es_ = true;
    std::string description_;
};

}  // namespace sdlplatform
