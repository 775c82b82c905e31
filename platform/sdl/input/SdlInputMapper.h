#pragma once
// Turns SDL's input events into the engine's input: touches as fingers, the mouse as the one
// mouse finger (mouse events SDL makes up from touches are dropped, so a touch counts once), the
// wheel as scroll and zoom, typed text, and the keys the game reads (Escape and the phone's back key
// as Back). Positions are mapped from window points into frame pixels from the lower left.
#include <glm/vec2.hpp>

#include "platform/sdl/FrameFit.h"

union SDL_Event;

namespace engine {
class Input;
}

namespace sdlplatform {

class SdlInputMapper {
public:
    // Where the frame sits in the window, in the window's units, and the frame's size in pixels.
    void SetFrame(const FrameFit& fit, glm::ivec2 windowSize, glm::ivec2 framePixels) {
        fit_ = fit;
        windowSize_ = windowSize;
        framePixels_ = framePixels;
    }

    // True when the event was input (and went to `input`).
    bool Handle(const SDL_Event& event, engine::Input& input) const;

private:
    glm::vec2 FromWindow(float x, float y) const { return fit_.ToFrame({x, y}, framePixels_); }

    FrameFit fit_;
    glm::ivec2 windowSize_{1, 1};
    glm::ivec2 framePixels_{1, 1};
};

}  // namespace sdlplatform
