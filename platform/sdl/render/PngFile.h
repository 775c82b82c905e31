#pragma once
// Writes and reads PNG files of 8-bit RGB pixels, bottom row first (as Renderer::ReadPixels gives
// them); the file itself has the top row first, as pictures do.
#include <cstdint>
#include <string>
#include <vector>

namespace sdlplatform {

// False, with `error` set, when the pixel count does not match or the file cannot be written.
bool WritePngRgb(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbBottomUp,
                 std::string& error);
// False, with `error` set, when the file is missing or not a picture.
bool ReadPngRgb(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgbBottomUp,
                std::string& error);

}  // namespace sdlplatform
