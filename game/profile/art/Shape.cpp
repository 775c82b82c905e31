/*
 * Builds each shape as a pair: a closure that computes the signed distance for a point, and a box
 * around the area it may fill. Basic shapes come first; the functions after them move finished
 * shapes into a new closure and combine or shift their distances, so a picture becomes a tree that
 * is walked for each point asked about. The box is worked out once, while the shape is built, and
 * must not be smaller than the filled area within the picture, or the fill would cut the shape
 * off.
 */
#include "game/profile/art/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace {

// Multiply by it to get radians, divide by it to get degrees, as Arc does with the result of
// atan2.
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

ShapeBounds Around(glm::vec2 center, glm::vec2 extent) {
    return {center - extent, center + extent};
}

ShapeBounds Merge(const ShapeBounds& a, const ShapeBounds& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// Boxes that do not meet give a min greater than the max on some axis, not a box of zero size.
ShapeBounds Overlap(const ShapeBounds& a, const ShapeBounds& b) {
    return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    const float lengthSquared = glm::dot(ba, ba);
    // t is the nearest place on the segment, 0 at a and 1 at b. Equal ends would divide by zero,
    // so t stays 0 and a Capsule with equal ends becomes a disc.
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(pa, ba) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * t);
}

// With y down, a positive angle turns clockwise as seen: (1, 0) turned by 90 degrees becomes (0,
// 1), which points down.
glm::vec2 Turn(glm::vec2 v, float degrees) {
    const float c = std::cos(degrees * kDegrees);
    const float s = std::sin(degrees * kDegrees);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Covers no pixel.
Shape Nothing() {
    return {[](glm::vec2) { return 1.0e9f; }, {{0.0f, 0.0f}, {0.0f, 0.0f}}};
}

}  // namespace

Shape Circle(glm::vec2 center, float radius) {
    return {[=](glm::vec2 p) { return glm::length(p - center) - radius; }, Around(center, glm::vec2(radius))};
}

Shape Ellipse(glm::vec2 center, glm::vec2 radii) {
    // A close approximation of the distance that stays smooth everywhere but at the centre.
    return {[=](glm::vec2 p) {
                const glm::vec2 q = p - center;
                // k0 is 1 on the edge, less inside and more outside; k1 turns that into a length.
                // For radii (0.4, 0.2) and q = (0.8, 0), k0 is 2 and k1 is 0.8 / 0.16 = 5, so the
                // result is 2 * 1 / 5 = 0.4. Both radii must be above zero.
                const float k0 = glm::length(q / radii);
                const float k1 = glm::length(q / (radii * radii));
                // At the centre k1 is 0 and cannot divide; the nearest edge is the smaller radius
                // away.
                return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
            },
            Around(center, radii)};
}

Shape RoundedBox(glm::vec2 center, glm::vec2 halfSize, float cornerRadius) {
    return {[=](glm::vec2 p) {
                // The box is shrunk by the corner radius here and the radius is taken off the
                // distance below, so rounding does not enlarge it. With half size (0.3, 0.2),
                // radius 0.05 and p 0.3 to the right of the centre, q is (0.05, -0.15) and the
                // result 0.05 + 0 - 0.05 = 0, on the edge.
                const glm::vec2 q = glm::abs(p - center) - halfSize + glm::vec2(cornerRadius);
                return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
                       cornerRadius;
            },
            Around(center, halfSize)};
}

Shape Capsule(glm::vec2 from, glm::vec2 to, float halfWidth) {
    return {[=](glm::vec2 p) { return SegmentDistance(p, from, to) - halfWidth; },
            {glm::min(from, to) - glm::vec2(halfWidth), glm::max(from, to) + glm::vec2(halfWidth)}};
}

Shape Polyline(const std::vector<glm::vec2>& points, float halfWidth) {
    std::vector<Shape> strokes;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Neighbouring capsules share a point, so their round ends fill the joint. Fewer than two
        // points add no stroke, and Union then returns a shape that covers nothing.
        strokes.push_back(Capsule(points[i - 1], points[i], halfWidth));
    }
    return Union(std::move(strokes));
}

Shape Ring(glm::vec2 center, float radius, float halfWidth) {
    return {[=](glm::vec2 p) { return std::abs(glm::length(p - center) - radius) - halfWidth; },
            Around(center, glm::vec2(radius + halfWidth))};
}

Shape Arc(glm::vec2 center, float radius, float fromDegrees, float toDegrees, float halfWidth) {
    // fmod keeps the sign of its first argument, so 360 is added and the result wrapped again: 195
    // to 25 gives -170, then 190. A sweep of exactly 360 becomes 0 and leaves a dot at the start;
    // Ring draws the full circle.
    const float span = std::fmod(std::fmod(toDegrees - fromDegrees, 360.0f) + 360.0f, 360.0f);
    const glm::vec2 start = center + radius * Turn({1.0f, 0.0f}, fromDegrees);
    const glm::vec2 end = center + radius * Turn({1.0f, 0.0f}, fromDegrees + span);
    return {[=](glm::vec2 p) {
                const glm::vec2 q = p - center;
                // Measured from the start of the arc, so that after wrapping one comparison with
                // span is enough, even where atan2 jumps from 180 to -180.
                float angle = std::atan2(q.y, q.x) / kDegrees - fromDegrees;
                angle = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
                if (angle <= span) {
                    return std::abs(glm::length(q) - radius) - halfWidth;
                }
                // Beyond the sweep the nearer end point counts, which gives the round ends.
                return std::min(glm::length(p - start), glm::length(p - end)) - halfWidth;
            },
            Around(center, glm::vec2(radius + halfWidth))};
}

Shape Polygon(std::vector<glm::vec2> points) {
    if (points.size() < 3) {
        return Nothing();
    }
    ShapeBounds bounds{points.front(), points.front()};
    for (const glm::vec2& point : points) {
        bounds.min = glm::min(bounds.min, point);
        bounds.max = glm::max(bounds.max, point);
    }
    return {[points = std::move(points)](glm::vec2 p) {
                float nearest = glm::dot(p - points[0], p - points[0]);
                // Starts as outside. Each edge that a level ray from p to the right crosses flips
                // the sign, so an odd count means inside, whichever way round the points run.
                float sign = 1.0f;
                // j trails i and starts at the last point, so the first pass handles the closing
                // edge.
                for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
                    const glm::vec2 edge = points[j] - points[i];
                    const glm::vec2 w = p - points[i];
                    const glm::vec2 b =
                        w - edge * std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
                    nearest = std::min(nearest, glm::dot(b, b));
                    // One end is tested with >= and the other with <, so a corner level with p
                    // counts for one side only and the ray does not cross there twice.
                    const bool above = p.y >= points[i].y;
                    const bool below = p.y < points[j].y;
                    const bool left = edge.x * w.y > edge.y * w.x;
                    if ((above && below && left) || (!above && !below && !left)) {
                        sign = -sign;
                    }
                }
                return sign * std::sqrt(nearest);
            },
            bounds};
}

Shape Star(glm::vec2 center, int points, float outerRadius, float innerRadius, float turnDegrees) {
    std::vector<glm::vec2> corners;
    // Even i are tips, odd i the notches between them. Five points put the corners 36 degrees
    // apart, starting at -90, which is up. With one point or fewer there are under three corners,
    // and Polygon returns the empty shape.
    for (int i = 0; i < points * 2; ++i) {
        const float radius = i % 2 == 0 ? outerRadius : innerRadius;
        const float angle =
            -90.0f + turnDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points);
        corners.push_back(center + radius * Turn({1.0f, 0.0f}, angle));
    }
    return Polygon(std::move(corners));
}

Shape HalfPlane(float y, bool down) {
    // The half-plane is endless, but its box stops one unit outside the picture, so moving it by
    // more than that can leave part of the picture out of the box.
    ShapeBounds bounds =
        down ? ShapeBounds{{-1.0f, y}, {2.0f, 2.0f}} : ShapeBounds{{-1.0f, -1.0f}, {2.0f, y}};
    return {[=](glm::vec2 p) { return down ? y - p.y : p.y - y; }, bounds};
}

Shape Union(Shape a, Shape b) {
    const ShapeBounds bounds = Merge(a.bounds, b.bounds);
    return {[a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::min(a(p), b(p)); }, bounds};
}

Shape Union(std::vector<Shape> shapes) {
    if (shapes.empty()) {
        return Nothing();
    }
    // Starts from a real box because a default ShapeBounds spans the whole picture and would widen
    // the result.
    ShapeBounds bounds = shapes.front().bounds;
    for (const Shape& shape : shapes) {
        bounds = Merge(bounds, shape.bounds);
    }
    return {[shapes = std::move(shapes)](glm::vec2 p) {
                float nearest = shapes.front()(p);
                for (const Shape& shape : shapes) {
                    nearest = std::min(nearest, shape(p));
                }
                return nearest;
            },
            bounds};
}

Shape Intersect(Shape a, Shape b) {
    const ShapeBounds bounds = Overlap(a.bounds, b.bounds);
    return {[a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), b(p)); }, bounds};
}

Shape Subtract(Shape a, Shape b) {
    const ShapeBounds bounds = a.bounds;
    // Negating b swaps its inside and outside, so only points inside a and outside b stay
    // negative. Cutting cannot spread past a, so its box still holds.
    return {[a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), -b(p)); }, bounds};
}

Shape Grow(Shape shape, float amount) {
    const ShapeBounds bounds{shape.bounds.min - glm::vec2(amount), shape.bounds.max + glm::vec2(amount)};
    return {[shape = std::move(shape), amount](glm::vec2 p) { return shape(p) - amount; }, bounds};
}

Shape Rotate(Shape shape, glm::vec2 pivot, float degrees) {
    // The bounds of the turned shape lie within the circle through the farthest corner.
    const glm::vec2 corners[] = {shape.bounds.min,
                                 shape.bounds.max,
                                 {shape.bounds.min.x, shape.bounds.max.y},
                                 {shape.bounds.max.x, shape.bounds.min.y}};
    float reach = 0.0f;
    // The new box is a square around the pivot, often larger than needed: a box from 0.4 to 0.6
    // turned about its centre gets a reach of about 0.141. Turning again widens it further, so one
    // turn by the summed angle fits closer.
    for (const glm::vec2& corner : corners) {
        reach = std::max(reach, glm::length(corner - pivot));
    }
    return {[shape = std::move(shape), pivot, degrees](glm::vec2 p) {
                // The point is turned back by the same angle, and the unturned shape answers for
                // it.
                return shape(pivot + Turn(p - pivot, -degrees));
            },
            Around(pivot, glm::vec2(reach))};
}

Shape Translate(Shape shape, glm::vec2 offset) {
    const ShapeBounds bounds{shape.bounds.min + offset, shape.bounds.max + offset};
    return {[shape = std::move(shape), offset](glm::vec2 p) { return shape(p - offset); }, bounds};
}

Shape MirrorX(Shape shape, float axisX) {
    // Mirroring swaps left and right, so the new min comes from the old max: about 0.5, the range
    // 0.1 to 0.3 becomes 0.7 to 0.9.
    const ShapeBounds bounds{{2.0f * axisX - shape.bounds.max.x, shape.bounds.min.y},
                             {2.0f * axisX - shape.bounds.min.x, shape.bounds.max.y}};
    return {[shape = std::move(shape), axisX](glm::vec2 p) {
                return shape({2.0f * axisX - p.x, p.y});
            },
            bounds};
}
