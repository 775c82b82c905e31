#pragma once
// The pixels of a picture: 8-bit RGBA, not premultiplied, rows from the top (as a picture is drawn
// or written to a file). A renderer turns it into a texture.
#include <cstdint>
#include <vector>

namespace engine {

struct Picture {
    int width = 0;
    int height = 0;
    // width * height * 4 bytes.
    std::vector<std::uint8_t> rgba;

    Picture() = default;
    // A picture of the size, every pixel transparent black.
    Picture(int w, int h)
        : width(w), height(h), rgba(static_cast<std::size_t>(w > 0 && h > 0 ? w * h * 4 : 0), 0) {}

    // Holds width * height pixels of a size renderers accept.
    bool IsValid() const;
    // The pixel at column x, row y (row 0 at the top); no bounds check.
    std::uint8_t* Pixel(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* Pixel(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

}  // namespace engine
