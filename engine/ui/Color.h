#pragma once
// A colour with four float channels in [0, 1], and the engine's colour equality.
#include <cstdint>

#include <glm/vec4.hpp>

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    explicit constexpr Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    // From 8-bit channels (0..255 each), as colours are written in scene data.
    static constexpr Color FromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                     std::uint8_t alpha = 255) {
        return Color(red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f);
    }
    // Hue, saturation and value in [0, 1] (hue wraps), alpha 1.
    static Color FromHsv(float hue, float saturation, float value);

    glm::vec4 ToVec4() const { return {r, g, b, a}; }

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

// Two colours are equal when the squared difference of their channels sums below 1e-10, so a colour
// that went through float arithmetic still compares equal to the constant it was set from.
bool operator==(const Color& lhs, const Color& rhs);

}  // namespace engine
