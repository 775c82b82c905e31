/*
 * Flips the rows of an RGB picture into a second buffer and lets stb_image_write encode them, with
 * Append collecting the output in a string.
 */
#include "engine/services/PngEncoder.h"

#include <cstring>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "engine/services/StbPictures.h"

namespace engine {

namespace {

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

std::optional<std::string> PngEncoder::EncodeRgb(int width, int height,
                                                 const std::vector<std::uint8_t>& rgbBottomUp) {
    // The factors are widened before multiplying, so the product is not computed in int; 2 x 3
    // pixels need exactly 18 bytes.
    if (width <= 0 || height <= 0 ||
        rgbBottomUp.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        return std::nullopt;
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> topDown(rgbBottomUp.size());
    for (int y = 0; y < height; ++y) {
        // With height 3, target rows 0, 1, 2 come from source rows 2, 1, 0.
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * row,
                    rgbBottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    }
    std::string bytes;
    if (stbi_write_png_to_func(Append, &bytes, width, height, 3, topDown.data(), static_cast<int>(row)) == 0)
        return std::nullopt;
    return bytes;
}

}  // namespace engine
