#pragma once
// Writes 8-bit RGB pixels as a PNG file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace client {

// `rgb` holds `height` rows of `width` pixels, bottom row first (as renderers read them back); the
// file has the top row first. The reason when the file could not be written.
std::optional<std::string> WritePngBottomUp(const std::string& path, int width, int height,
                                            const std::vector<std::uint8_t>& rgb);

}  // namespace client
