/*
 * Converts HSV to RGB by splitting the hue circle into six sectors, and compares colours by
 * squared distance.
 */
#include "engine/ui/Color.h"

#include <cmath>

namespace engine {

Color Color::FromHsv(float hue, float saturation, float value) {
    float h = std::isfinite(hue) ? hue - std::floor(hue) : 0.0f;
    h *= 6.0f;
    // A tiny negative hue can round up to 1 after wrapping, making h 6; the remainder brings it
    // back to sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    // Hue 0.5 with full saturation and value gives sector 3 and f 0, so p is 0, q is 1 and the
    // result is cyan.
    switch (sector) {
        case 0:
            return {value, t, p};
        case 1:
            return {q, value, p};
        case 2:
            return {p, value, t};
        case 3:
            return {p, q, value};
        case 4:
            return {t, p, value};
        default:
            return {value, p, q};
    }
}

bool operator==(const Color& lhs, const Color& rhs) {
    const double dr = static_cast<double>(lhs.r) - rhs.r;
    const double dg = static_cast<double>(lhs.g) - rhs.g;
    const double db = static_cast<double>(lhs.b) - rhs.b;
    const double da = static_cast<double>(lhs.a) - rhs.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10;
}

}  // namespace engine
