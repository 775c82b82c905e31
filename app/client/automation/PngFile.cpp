/*
 * Turns a bottom-up RGB buffer into a top-down PNG through stb, or returns the reason as text when
 * the input or build does not allow it.
 */
#include "app/client/automation/PngFile.h"

#include <algorithm>
#include <cstddef>

#if defined(PARCELORA_CLIENT_PNG)
#include <stb/stb_image_write.h>
#endif

namespace client {

std::optional<std::string> WritePngBottomUp(const std::string& path, int width, int height,
                                            const std::vector<std::uint8_t>& rgb) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // The sign tests come first: a negative width would make `rowBytes` a huge unsigned number. A
    // larger buffer passes, its extra bytes ignored.
    if (width <= 0 || height <= 0 || rgb.size() < rowBytes * static_cast<std::size_t>(height)) {
        return "no pixels to write";
    }
#if defined(PARCELORA_CLIENT_PNG)
    std::vector<std::uint8_t> topDown(rowBytes * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        // Rows swap ends: with height 3, output row 0 comes from source row 2.
        const auto source = rgb.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(height - 1 - row));
        std::copy(source, source + static_cast<std::ptrdiff_t>(rowBytes),
                  topDown.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row)));
    }
    if (stbi_write_png(path.c_str(), width, height, 3, topDown.data(), static_cast<int>(rowBytes)) == 0) {
        return "cannot write \"" + path + "\"";
    }
    return std::nullopt;
#else
    (void)path;
    return "this build cannot write PNG files";
#endif
}

}  // namespace client
