/*
 * Counts frames instead of drawing them and computes a test image from the pixel coordinates.
 */
#include "platform/headless/FakeRenderer.h"

#include "engine/Engine.h"

namespace engine {

void FakeRenderer::Render(Engine& engine) {
    ++frames_;
    lastFrame_ = engine.Time().FrameCount();
}

bool FakeRenderer::ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgb) {
    // An empty area fails and leaves the caller's buffer untouched.
    if (width <= 0 || height <= 0) return false;
    // Three bytes a pixel with no row padding: 2 x 2 pixels take 12 bytes.
    rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    size_t i = 0;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            // Column 300 gives 300 - 256 = 44.
            rgb[i++] = static_cast<std::uint8_t>((x + col) & 0xFF);
            rgb[i++] = static_cast<std::uint8_t>((y + row) & 0xFF);
            rgb[i++] = 128;
        }
    }
    return true;
}

}  // namespace engine
