#pragma once
// Where the game's frame sits in a window: the largest rectangle of the frame's shape that fits,
// centred (black bars fill the rest), and the mapping of window points into frame pixels.
#include <glm/vec2.hpp>

namespace sdlplatform {

struct FrameFit {
    // In the window's units, y down from the upper left (as SDL reports mouse positions).
    glm::vec2 offset{0.0f};
    glm::vec2 size{0.0f};

    // The fit of a frame of `shape` (width, height) into a window of `window` units.
    static FrameFit Of(glm::ivec2 shape, glm::ivec2 window);
    // The frame's size in pixels for a drawable of `drawable` pixels (at least 1 x 1).
    static glm::ivec2 FramePixels(glm::ivec2 shape, glm::ivec2 drawable);

    // A window point (y down) as frame pixels from the lower left of a frame of `framePixels`;
    // points on the bars land outside [0, framePixels).
    glm::vec2 ToFrame(glm::vec2 windowPoint, glm::ivec2 framePixels) const;
};

}  // namespace sdlplatform
