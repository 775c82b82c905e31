#include "profile/art/StrokeFont.h"

#include <utility>
#include <vector>

namespace {

using Stroke = std::vector<glm::vec2>;

// Glyph strokes in a box 0.6 wide and 1 tall (y down); the advance is the box width plus a gap.
constexpr float kGlyphWidth = 0.6f;
constexpr float kGlyphGap = 0.16f;

std::vector<Stroke> GlyphStrokes(char glyph) {
    switch (glyph) {
        case '+': return {{{0.04f, 0.55f}, {0.56f, 0.55f}}, {{0.3f, 0.29f}, {0.3f, 0.81f}}};
        case '-': return {{{0.06f, 0.55f}, {0.54f, 0.55f}}};
        case '0': return {{{0.3f, 0.0f}, {0.55f, 0.15f}, {0.6f, 0.5f}, {0.55f, 0.85f}, {0.3f, 1.0f}, {0.05f, 0.85f},
                           {0.0f, 0.5f}, {0.05f, 0.15f}, {0.3f, 0.0f}}};
        case '1': return {{{0.12f, 0.2f}, {0.36f, 0.0f}, {0.36f, 1.0f}}, {{0.12f, 1.0f}, {0.58f, 1.0f}}};
        case '2': return {{{0.03f, 0.22f}, {0.15f, 0.05f}, {0.32f, 0.0f}, {0.5f, 0.05f}, {0.59f, 0.22f},
                           {0.55f, 0.42f}, {0.02f, 1.0f}, {0.6f, 1.0f}}};
        case '3': return {{{0.04f, 0.1f}, {0.22f, 0.0f}, {0.42f, 0.0f}, {0.56f, 0.1f}, {0.58f, 0.28f},
                           {0.46f, 0.43f}, {0.24f, 0.48f}},
                          {{0.24f, 0.48f}, {0.48f, 0.53f}, {0.6f, 0.7f}, {0.56f, 0.89f}, {0.42f, 1.0f},
                           {0.2f, 1.0f}, {0.02f, 0.9f}}};
        case '4': return {{{0.44f, 1.0f}, {0.44f, 0.0f}, {0.0f, 0.7f}, {0.6f, 0.7f}}};
        case '5': return {{{0.56f, 0.0f}, {0.08f, 0.0f}, {0.04f, 0.42f}, {0.3f, 0.36f}, {0.52f, 0.45f},
                           {0.6f, 0.68f}, {0.52f, 0.9f}, {0.3f, 1.0f}, {0.02f, 0.92f}}};
        case '6': return {{{0.54f, 0.04f}, {0.3f, 0.0f}, {0.08f, 0.2f}, {0.0f, 0.6f}, {0.08f, 0.92f},
                           {0.3f, 1.0f}, {0.54f, 0.9f}, {0.6f, 0.68f}, {0.5f, 0.46f}, {0.28f, 0.42f},
                           {0.02f, 0.56f}}};
        case '7': return {{{0.0f, 0.0f}, {0.6f, 0.0f}, {0.22f, 1.0f}}};
        case '8': return {{{0.3f, 0.46f}, {0.08f, 0.36f}, {0.06f, 0.14f}, {0.3f, 0.0f}, {0.54f, 0.14f},
                           {0.52f, 0.36f}, {0.3f, 0.46f}, {0.04f, 0.6f}, {0.04f, 0.86f}, {0.3f, 1.0f},
                           {0.56f, 0.86f}, {0.56f, 0.6f}, {0.3f, 0.46f}}};
        case '9': return {{{0.58f, 0.44f}, {0.32f, 0.58f}, {0.1f, 0.54f}, {0.0f, 0.32f}, {0.08f, 0.08f},
                           {0.3f, 0.0f}, {0.52f, 0.08f}, {0.6f, 0.4f}, {0.52f, 0.8f}, {0.3f, 1.0f},
                           {0.06f, 0.96f}}};
        default: return {};
    }
}

}  // namespace

Shape StrokeText(std::string_view text, glm::vec2 center, float height, float halfWidth) {
    const float advance = (kGlyphWidth + kGlyphGap) * height;
    const float width = static_cast<float>(text.size()) * advance - kGlyphGap * height;
    glm::vec2 origin{center.x - width / 2.0f, center.y - height / 2.0f};
    std::vector<Shape> strokes;
    for (char glyph : text) {
        for (const Stroke& stroke : GlyphStrokes(glyph)) {
            std::vector<glm::vec2> points;
            for (const glm::vec2& point : stroke) {
                points.push_back(origin + point * height);
            }
            strokes.push_back(Polyline(points, halfWidth));
        }
        origin.x += advance;
    }
    return Union(std::move(strokes));
}
