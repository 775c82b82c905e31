#pragma once
// Draws nothing: counts the frames it was asked to draw and reads back a fixed pattern (each pixel's
// red and green are its x and y modulo 256, blue is 128), so screenshots have a known content.
#include <cstdint>
#include <vector>

#include "engine/platform/Renderer.h"

namespace engine {

class FakeRenderer : public Renderer {
public:
    void Render(Engine& engine) override;
    bool ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgb) override;

    std::uint64_t FramesRendered() const { return frames_; }
    // The engine's frame count at the last render (0 before any).
    std::uint64_t LastFrame() const { return lastFrame_; }

private:
    std::uint64_t frames_ = 0;
    std::uint64_t lastFrame_ = 0;
};

}  // namespace engine
