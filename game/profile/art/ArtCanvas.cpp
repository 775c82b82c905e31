/*
 * Paints shapes onto a square canvas of float pixels and converts the result to bytes. Shapes and
 * paints work in coordinates from 0 to 1 whatever the pixel size, and a shape gives a distance
 * that is negative inside. Colours are stored multiplied by their alpha, which Fill and Mask rely
 * on and ToPicture undoes. Later fills cover earlier ones, so the order of calls decides the
 * picture.
 */
#include "game/profile/art/ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

namespace {

// The fraction of a pixel a shape covers, from the distance of the pixel centre to its edge.
float Coverage(float distanceInPixels) {
    // A centre half a pixel or more inside gives 1, one on the edge 0.5, and one a quarter pixel
    // outside 0.25.
    return std::clamp(0.5f - distanceInPixels, 0.0f, 1.0f);
}

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Paint Solid(ArtColor color) {
    return [color](glm::vec2) { return color; };
}

Paint LinearGradient(glm::vec2 a, ArtColor from, glm::vec2 b, ArtColor to) {
    const glm::vec2 axis = b - a;
    // The lower limit avoids a division by zero when both points coincide; the factor is then 0
    // everywhere.
    const float lengthSquared = std::max(glm::dot(axis, axis), 1.0e-12f);
    // The point is projected onto the axis: from (0,0) to (1,0), the point (0.25, 0.9) gives 0.25.
    // The captures are copies, so the paint outlives this call.
    return [=](glm::vec2 p) {
        return Mix(from, to, std::clamp(glm::dot(p - a, axis) / lengthSquared, 0.0f, 1.0f));
    };
}

// The radius must be above zero, as it is the divisor.
Paint RadialGradient(glm::vec2 center, float radius, ArtColor inner, ArtColor outer) {
    return [=](glm::vec2 p) {
        return Mix(inner, outer, std::clamp(glm::length(p - center) / radius, 0.0f, 1.0f));
    };
}

ArtCanvas::ArtCanvas(int size) : size_(size), pixels_(static_cast<std::size_t>(size) * size * 4, 0.0f) {}

void ArtCanvas::Fill(const Shape& shape, const Paint& paint) {
    const float scale = static_cast<float>(size_);
    // One pixel of margin around the bounds for the anti-aliased edge.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.bounds.min.x * scale)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.bounds.min.y * scale)) - 1);
    const int x1 = std::min(size_, static_cast<int>(std::ceil(shape.bounds.max.x * scale)) + 1);
    const int y1 = std::min(size_, static_cast<int>(std::ceil(shape.bounds.max.y * scale)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const glm::vec2 p{(static_cast<float>(x) + 0.5f) / scale, (static_cast<float>(y) + 0.5f) / scale};
            const float coverage = Coverage(shape(p) * scale);
            if (coverage <= 0.0f) {
                continue;
            }
            const ArtColor color = paint(p);
            const float alpha = color.a * coverage;
            float* pixel = &pixels_[(static_cast<std::size_t>(y) * size_ + x) * 4];
            // Source over destination: half-transparent red on opaque blue gives (0.5, 0, 0.5)
            // with alpha 1.
            pixel[0] = color.r * alpha + pixel[0] * (1.0f - alpha);
            pixel[1] = color.g * alpha + pixel[1] * (1.0f - alpha);
            pixel[2] = color.b * alpha + pixel[2] * (1.0f - alpha);
            pixel[3] = alpha + pixel[3] * (1.0f - alpha);
        }
    }
}

// The outline is a larger filled shape underneath, so it has to be drawn first and shows through a
// translucent paint.
void ArtCanvas::FillOutlined(const Shape& shape, const Paint& paint, ArtColor outline, float outlineWidth) {
    Fill(Grow(shape, outlineWidth), outline);
    Fill(shape, paint);
}

// Visits every pixel, unlike Fill, because those outside the shape must be cleared. Scaling all
// four channels keeps the colours consistent with their alpha.
void ArtCanvas::Mask(const Shape& shape) {
    const float scale = static_cast<float>(size_);
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            const glm::vec2 p{(static_cast<float>(x) + 0.5f) / scale, (static_cast<float>(y) + 0.5f) / scale};
            const float coverage = Coverage(shape(p) * scale);
            float* pixel = &pixels_[(static_cast<std::size_t>(y) * size_ + x) * 4];
            for (int channel = 0; channel < 4; ++channel) {
                pixel[channel] *= coverage;
            }
        }
    }
}

// The constant distance of -1 gives full coverage everywhere, so transparent pixels are painted
// too.
void ArtCanvas::Shade(const Paint& paint) {
    Fill(Shape{[](glm::vec2) { return -1.0f; }, {{0.0f, 0.0f}, {1.0f, 1.0f}}}, paint);
}

engine::Picture ArtCanvas::ToPicture() const {
    engine::Picture picture(size_, size_);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        const float alpha = pixels_[i + 3];
        // Fully transparent pixels become black instead of dividing by zero. A stored 0.25 at
        // alpha 0.5 returns to 0.5 and is written as 128.
        const float unpremultiply = alpha > 0.0f ? 1.0f / alpha : 0.0f;
        picture.rgba[i + 0] = ToByte(pixels_[i + 0] * unpremultiply);
        picture.rgba[i + 1] = ToByte(pixels_[i + 1] * unpremultiply);
        picture.rgba[i + 2] = ToByte(pixels_[i + 2] * unpremultiply);
        picture.rgba[i + 3] = ToByte(alpha);
    }
    return picture;
}
