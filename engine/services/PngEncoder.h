#pragma once
// Encodes 8-bit RGB pixels, bottom row first (as Renderer::ReadPixels gives them), as the bytes of a
// PNG file (top row first, as pictures are stored).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PngEncoder {
public:
    // Nothing when the size is empty or does not match the pixel count.
    static std::optional<std::string> EncodeRgb(int width, int height,
                                                const std::vector<std::uint8_t>& rgbBottomUp);
};

}  // namespace engine
