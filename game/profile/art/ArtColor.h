#pragma once
// Straight (not premultiplied) float colours for drawing pictures, and the few colour operations the
// pictures use.
#include <cstdint>

struct ArtColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // From 0xRRGGBB.
    static constexpr ArtColor Hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                alpha};
    }
    constexpr ArtColor WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// t = 0 gives `from`, t = 1 gives `to` (all four channels).
constexpr ArtColor Mix(const ArtColor& from, const ArtColor& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}
constexpr ArtColor Lighter(const ArtColor& color, float amount) {
    return Mix(color, ArtColor{1.0f, 1.0f, 1.0f, color.a}, amount);
}
constexpr ArtColor Darker(const ArtColor& color, float amount) {
    return Mix(color, ArtColor{0.0f, 0.0f, 0.0f, color.a}, amount);
}
