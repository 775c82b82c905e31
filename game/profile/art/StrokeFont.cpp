#include "game/profile/art/StrokeFont.h"

#include <utility>
#include <vector>

namespace {

// Glyphs are drawn in a box 0.6 wide and 1 tall (y down); the advance is the box width plus a gap.
constexpr float kGlyphWidth = 0.6f;
constexpr float kGlyphGap = 0.16f;

// The strokes of one glyph, placed with its box's top left at `origin` and scaled by `height`.
std::vector<Shape> Glyph(char glyph, glm::vec2 origin, float height, float halfWidth) {
    const auto at = [&](float x, float y) { return origin + glm::vec2(x, y) * height; };
    const auto line = [&](std::vector<glm::vec2> points) {
        for (glm::vec2& point : points) {
            point = at(point.x, point.y);
        }
        return Polyline(points, halfWidth);
    };
    const auto arc = [&](float x, float y, float radius, float from, float to) {
        return Arc(at(x, y), radius * height, from, to, halfWidth);
    };
    switch (glyph) {
        case '+':
            return {line({{0.04f, 0.55f}, {0.56f, 0.55f}}), line({{0.3f, 0.29f}, {0.3f, 0.81f}})};
        case '-':
            return {line({{0.06f, 0.55f}, {0.54f, 0.55f}})};
        case '1':
            return {line({{0.1f, 0.22f}, {0.36f, 0.0f}, {0.36f, 1.0f}}), line({{0.12f, 1.0f}, {0.6f, 1.0f}})};
        // A round top swinging into the diagonal, on a flat base.
        case '2':
            return {arc(0.3f, 0.28f, 0.28f, 195.0f, 25.0f),
                    line({{0.554f, 0.398f}, {0.02f, 1.0f}, {0.6f, 1.0f}})};
        // Two bowls meeting in the middle.
        case '3':
            return {arc(0.3f, 0.25f, 0.25f, 200.0f, 90.0f), arc(0.3f, 0.73f, 0.27f, 270.0f, 160.0f)};
        default:
            return {};
    }
}

}  // namespace

Shape StrokeText(std::string_view text, glm::vec2 center, float height, float halfWidth) {
    const float advance = (kGlyphWidth + kGlyphGap) * height;
    const float width = static_cast<float>(text.size()) * advance - kGlyphGap * height;
    glm::vec2 origin{center.x - width / 2.0f, center.y - height / 2.0f};
    std::vector<Shape> strokes;
    for (char glyph : text) {
        for (Shape& stroke : Glyph(glyph, origin, height, halfWidth)) {
            strokes.push_back(std::move(stroke));
        }
        origin.x += advance;
    }
    return Union(std::move(strokes));
}
