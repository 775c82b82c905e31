#pragma once
// Draws the frame; the engine calls it at the render step, after the Render-phase hooks.
#include <cstdint>
#include <vector>

namespace engine {

class Engine;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(Engine& engine) = 0;
    // Reads back a rectangle of the last drawn frame (screen pixels from the lower left) as 8-bit RGB
    // rows, bottom row first. Returns false when the renderer cannot.
    virtual bool ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgb) {
        (void)x, (void)y, (void)width, (void)height, (void)rgb;
        return false;
    }
};

}  // namespace engine
