/*
 * Converts between tightly packed RGB buffers with the bottom row first and PNG files with the top
 * row first, using stb for the encoding and decoding. Writing checks the buffer size, flips the
 * rows into a copy and encodes that; reading decodes, flips into the caller's vector and frees
 * stb's buffer. Both return false with a message in `error` on failure.
 */
#include "platform/sdl/render/PngFile.h"

#include <cstring>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "engine/services/StbPictures.h"

namespace sdlplatform {

bool WritePngRgb(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbBottomUp,
                 std::string& error) {
    // Non-positive sizes are rejected first, as a negative one would turn huge in the cast; the
    // product is then taken in size_t, not int.
    if (width <= 0 || height <= 0 ||
        rgbBottomUp.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " needs " +
                std::to_string(static_cast<long long>(width) * height * 3) + " bytes, got " +
                std::to_string(rgbBottomUp.size());
        return false;
    }
    // The file starts at the top row.
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> topDown(rgbBottomUp.size());
    for (int y = 0; y < height; ++y) {
        // With a height of 3, file row 0 comes from buffer row 2, and row 2 from row 0.
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * row,
                    rgbBottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    }
    if (stbi_write_png(path.c_str(), width, height, 3, topDown.data(), static_cast<int>(row)) == 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ReadPngRgb(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgbBottomUp,
                std::string& error) {
    int channels = 0;
    // The final 3 makes stb convert to RGB whatever the file holds, so rows are width * 3 bytes;
    // `channels` only receives the file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (pixels == nullptr) {
        error = "cannot read " + path + ": " + stbi_failure_reason();
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    rgbBottomUp.resize(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(rgbBottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row,
                    pixels + static_cast<std::size_t>(y) * row, row);
    }
    stbi_image_free(pixels);
    return true;
}

}  // namespace sdlplatform
