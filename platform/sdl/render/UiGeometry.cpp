/*
 * Appends triangles to a vertex list the caller owns: six vertices for a rectangle, three for each
 * slice of a partial radial fill. Positions come in frame pixels and texture coordinates as
 * fractions of the picture; Vertex maps the latter and packs the colour as the last step. The
 * nine-slice and the straight fills are built on Quad, while a partial radial fill writes its own
 * fan. A nine-slice may hand back rectangles it left undrawn, which the caller must fill.
 */
#include "platform/sdl/render/UiGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sdlplatform {
namespace {

// Rounds to the nearest step, so 0.5 gives 127.5 and then 128. NaN becomes 0 first, because clamp
// would let it through to the integer conversion.
std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(
        std::lround(std::clamp(std::isnan(channel) ? 0.0f : channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void UiGeometry::Vertex(float x, float y, float u, float v, const engine::Color& color, UvMap map) {
    out_.push_back(
        UiVertex{x, y, map.U(u), map.V(v), Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)});
}

void UiGeometry::Quad(const engine::Rect& rect, const engine::Rect& uv, const engine::Color& color,
                      UvMap map) {
    if (rect.IsEmpty()) return;
    const float x0 = rect.XMin(), x1 = rect.XMax(), y0 = rect.YMin(), y1 = rect.YMax();
    const float u0 = uv.XMin(), u1 = uv.XMax(), v0 = uv.YMin(), v1 = uv.YMax();
    // UiOcclusion recognises quads by this exact order and by equal coordinates: vertices 0 and 2
    // are opposite corners, and 3 and 4 repeat them.
    Vertex(x0, y0, u0, v0, color, map);
    Vertex(x1, y0, u1, v0, color, map);
    Vertex(x1, y1, u1, v1, color, map);
    Vertex(x0, y0, u0, v0, color, map);
    Vertex(x1, y1, u1, v1, color, map);
    Vertex(x0, y1, u0, v1, color, map);
}

PlainMiddle UiGeometry::NineSlice(const engine::Rect& rect, const engine::SpriteBorder& border,
                                  float pictureWidth, float pictureHeight, float borderScale,
                                  const engine::Color& color, UvMap map,
                                  const engine::SpriteBorder* plainFrom) {
    if (rect.IsEmpty() || pictureWidth <= 0.0f || pictureHeight <= 0.0f) return {};
    float xScale = borderScale, yScale = borderScale;
    const float left = std::max(0.0f, border.left), right = std::max(0.0f, border.right);
    const float bottom = std::max(0.0f, border.bottom), top = std::max(0.0f, border.top);
    // Each axis shrinks by itself. Borders of 30 and 30 at scale 1 in a width of 40 are scaled by
    // 40 / 60, so both become 20 wide and the middle column vanishes.
    if ((left + right) * xScale > rect.width) xScale = rect.width / (left + right);
    if ((bottom + top) * yScale > rect.height) yScale = rect.height / (bottom + top);
    const float xs[4] = {rect.XMin(), rect.XMin() + left * xScale, rect.XMax() - right * xScale, rect.XMax()};
    const float ys[4] = {rect.YMin(), rect.YMin() + bottom * yScale, rect.YMax() - top * yScale, rect.YMax()};
    const float us[4] = {0.0f, border.left / pictureWidth, 1.0f - border.right / pictureWidth, 1.0f};
    const float vs[4] = {0.0f, border.bottom / pictureHeight, 1.0f - border.top / pictureHeight, 1.0f};
    const auto cell = [&](int column, int row) {
        Quad({xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
             {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]}, color, map);
    };
    if (plainFrom == nullptr) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) cell(column, row);
        }
        return {};
    }
    for (int row : {0, 2}) {
        for (int column : {0, 2}) cell(column, row);
    }
    // Each edge's outer band, up to where the plain colour starts.
    const float l = std::clamp(plainFrom->left, 0.0f, left), r = std::clamp(plainFrom->right, 0.0f, right);
    // Held within the borders, so a band never passes the border line; at 0 an edge has no outer
    // band at all.
    const float b = std::clamp(plainFrom->bottom, 0.0f, bottom), t = std::clamp(plainFrom->top, 0.0f, top);
    const float x0 = xs[0] + l * xScale, x1 = xs[3] - r * xScale;
    const float y0 = ys[0] + b * yScale, y1 = ys[3] - t * yScale;
    const float u0 = l / pictureWidth, u1 = 1.0f - r / pictureWidth;
    const float v0 = b / pictureHeight, v1 = 1.0f - t / pictureHeight;
    Quad({xs[1], ys[0], xs[2] - xs[1], y0 - ys[0]}, {us[1], 0.0f, us[2] - us[1], v0}, color, map);
    Quad({xs[1], y1, xs[2] - xs[1], ys[3] - y1}, {us[1], v1, us[2] - us[1], 1.0f - v1}, color, map);
    Quad({xs[0], ys[1], x0 - xs[0], ys[2] - ys[1]}, {0.0f, vs[1], u0, vs[2] - vs[1]}, color, map);
    Quad({x1, ys[1], xs[3] - x1, ys[2] - ys[1]}, {u1, vs[1], 1.0f - u1, vs[2] - vs[1]}, color, map);
    PlainMiddle middle;
    // For a 100 by 100 rectangle at the origin, borders of 20, plain from 5 and scale 1, the parts
    // are x 20 to 80 by y 5 to 95, x 5 to 20 by y 20 to 80, and x 80 to 95 by y 20 to 80. Empty
    // ones are skipped, so read only the first `count` entries.
    for (const engine::Rect& part :
         {engine::Rect{xs[1], y0, xs[2] - xs[1], y1 - y0}, engine::Rect{x0, ys[1], xs[1] - x0, ys[2] - ys[1]},
          engine::Rect{xs[2], ys[1], x1 - xs[2], ys[2] - ys[1]}}) {
        if (!part.IsEmpty()) middle.parts[middle.count++] = part;
    }
    return middle;
}

void UiGeometry::Filled(const engine::Rect& rect, engine::ImageFill method, float amount, bool fromEnd,
                        const engine::Color& color, UvMap map) {
    // NaN has to go here, as it would pass the test below and reach the geometry.
    amount = std::clamp(std::isnan(amount) ? 0.0f : amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    switch (method) {
        case engine::ImageFill::None:
            Quad(rect, {0, 0, 1, 1}, color, map);
            return;
        case engine::ImageFill::Horizontal: {
            // A quarter from the end starts at 0.75: a width of 100 gives x 75 to 100 with u 0.75
            // to 1, so the picture neither slides nor squeezes.
            const float start = fromEnd ? 1.0f - amount : 0.0f;
            Quad({rect.x + rect.width * start, rect.y, rect.width * amount, rect.height},
                 {start, 0.0f, amount, 1.0f}, color, map);
            return;
        }
        case engine::ImageFill::Vertical: {
            const float start = fromEnd ? 1.0f - amount : 0.0f;
            Quad({rect.x, rect.y + rect.height * start, rect.width, rect.height * amount},
                 {0.0f, start, 1.0f, amount}, color, map);
            return;
        }
        case engine::ImageFill::Radial:
            Radial(rect, amount, fromEnd, color, map);
            return;
    }
}

// A fan from the centre along the rectangle's edge, from the top centre around by `amount` of a
// turn, with a vertex on every corner passed so the cut follows the edges exactly.
void UiGeometry::Radial(const engine::Rect& rect, float amount, bool counterClockwise,
                        const engine::Color& color, UvMap map) {
    if (rect.IsEmpty()) return;
    if (amount >= 1.0f) {
        Quad(rect, {0, 0, 1, 1}, color, map);
        return;
    }
    const glm::vec2 centre = rect.Center();
    const glm::vec2 half = rect.Size() * 0.5f;
    // Angles clockwise from the top, in [0, 2 pi): the corners sit at these angles.
    const float cornerAngle = std::atan2(half.x, half.y);
    const float pi = std::numbers::pi_v<float>;
    const float corners[4] = {cornerAngle, pi - cornerAngle, pi + cornerAngle, 2.0f * pi - cornerAngle};
    // Follows a ray from the centre to whichever side it meets first, hence the smaller distance.
    // A ray along an axis never meets the sides parallel to it; 1e30 stands for that and avoids
    // dividing by zero. Counter-clockwise only mirrors x, so the same angles serve both ways.
    const auto edgePoint = [&](float angle) {
        const glm::vec2 direction{std::sin(angle) * (counterClockwise ? -1.0f : 1.0f), std::cos(angle)};
        const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f;
        const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f;
        return centre + direction * std::min(tx, ty);
    };
    // At most the start, the four corners and the end.
    std::array<float, 6> angles{};
    std::size_t count = 0;
    angles[count++] = 0.0f;
    const float end = amount * 2.0f * pi;
    // The corners are in rising order, so the list stays sorted. Half a turn of a square gives 0,
    // 45, 135 and 180 degrees, which makes three triangles. The strict test keeps a cut exactly on
    // a corner from being listed twice.
    for (float corner : corners) {
        if (corner < end) angles[count++] = corner;
    }
    angles[count++] = end;
    // Taking texture coordinates from the position keeps the picture in place as the cut moves.
    const auto uvOf = [&](glm::vec2 p) { return (p - rect.Min()) / rect.Size(); };
    const glm::vec2 cuv = uvOf(centre);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        glm::vec2 a = edgePoint(angles[i]);
        glm::vec2 b = edgePoint(angles[i + 1]);
        const glm::vec2 auv = uvOf(a), buv = uvOf(b);
        Vertex(centre.x, centre.y, cuv.x, cuv.y, color, map);
        Vertex(a.x, a.y, auv.x, auv.y, color, map);
        Vertex(b.x, b.y, buv.x, buv.y, color, map);
    }
}

}  // namespace sdlplatform
