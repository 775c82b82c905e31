/*
 * Opens a window with the first GL context the system grants and owns both until it is destroyed.
 * Open tries ES and desktop GL in the order the options ask for, with a new window for each, and
 * gathers the reasons for failure, which reach the caller only when neither works. The new context
 * is left current on the calling thread, and the rest of Open depends on that.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <array>

namespace sdlplatform {
namespace {

// One kind of context to ask for; `es` is what IsEs reports once that kind has succeeded.
struct ContextKind {
    int profile;
    int major;
    int minor;
    bool es;
};

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowOptions& options, std::string& error) {
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    std::string failures;
    const ContextKind es{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true};
    const ContextKind desktop{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false};
    const std::array<ContextKind, 2> order = options.desktopGlFirst ? std::array<ContextKind, 2>{desktop, es}
                                                                    : std::array<ContextKind, 2>{es, desktop};
    for (const ContextKind& kind : order) {
        // SDL reads these attributes when it creates the window and the context, so they come
        // first. The reset clears what the previous attempt had set.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        // The frame has its own depth buffer; the window only shows it.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y, flags);
        if (window->window_ == nullptr) {
            failures += std::string(kind.es ? "ES 3.0" : "GL 3.3") + " window: " + SDL_GetError() + "; ";
            continue;
        }
        window->context_ = SDL_GL_CreateContext(window->window_);
        if (window->context_ != nullptr) {
            window->es_ = kind.es;
            break;
        }
        failures += std::string(kind.es ? "ES 3.0" : "GL 3.3") + " context: " + SDL_GetError() + "; ";
        SDL_DestroyWindow(window->window_);
        // Cleared because, after the last attempt, the destructor would otherwise destroy the same
        // window again.
        window->window_ = nullptr;
    }
    if (window->context_ == nullptr) {
        error = "no GL context: " + failures;
        return nullptr;
    }
    // The swap interval applies to the current context, so this has to follow its creation.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    const auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        // glGetString returns null on an error, and a std::string cannot be built from null.
        return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    window->description_ = text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
    return window;
}

// The context goes before the window it was made for. Either may be null when Open gave up.
SdlWindow::~SdlWindow() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

glm::ivec2 SdlWindow::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace sdlplatform
