/*
 * Paints the parts that round pictures have in common onto the caller's canvas, where later fills
 * cover earlier ones. DrawBackground therefore belongs first, as it covers the whole circle, and
 * Finish last, as it trims whatever ran past the rim.
 */
#include "game/profile/art/BadgeArt.h"

#include <glm/vec3.hpp>

#include "game/profile/art/ArtPalette.h"

namespace badge {

void DrawBackground(ArtCanvas& canvas, ArtColor light, ArtColor dark) {
    // The gradient starts above the middle, so the badge's lowest point, (0.5, 1.0), is exactly
    // 0.7 away and gets the full dark colour, while the top is only 0.3 away.
    canvas.Fill(Circle(kCenter, 0.5f), RadialGradient({0.5f, 0.3f}, 0.7f, light, dark));
}

void Finish(ArtCanvas& canvas) {
    canvas.Mask(Circle(kCenter, 0.497f));
}

void DrawEye(ArtCanvas& canvas, glm::vec2 center, glm::vec2 radii) {
    canvas.Fill(Ellipse(center, radii), art_palette::kInk);
    canvas.Fill(Circle(center + glm::vec2(-0.3f * radii.x, -0.38f * radii.y), 0.38f * radii.x),
                art_palette::kWhite);
}

void DrawCheeks(ArtCanvas& canvas, float y, float halfDistance, float radius) {
    canvas.Fill(Ellipse({0.5f - halfDistance, y}, {radius, radius * 0.7f}), art_palette::kBlush);
    canvas.Fill(Ellipse({0.5f + halfDistance, y}, {radius, radius * 0.7f}), art_palette::kBlush);
}

void DrawSparkles(ArtCanvas& canvas, ArtColor color) {
    const glm::vec3 sparkles[] = {{0.2f, 0.3f, 0.03f},
                                  {0.8f, 0.24f, 0.022f},
                                  {0.84f, 0.62f, 0.018f},
                                  {0.16f, 0.66f, 0.016f},
                                  {0.3f, 0.14f, 0.014f}};
    for (const glm::vec3& sparkle : sparkles) {
        canvas.Fill(Star({sparkle.x, sparkle.y}, 4, sparkle.z, sparkle.z * 0.35f), color);
    }
}

}  // namespace badge
