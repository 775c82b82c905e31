#pragma once
// One vertex of the UI's triangles: frame pixels from the lower left, texture coordinates as GL
// samples them, and a straight-alpha colour.
#include <cstdint>

namespace sdlplatform {

struct UiVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

}  // namespace sdlplatform
