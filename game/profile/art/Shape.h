#pragma once
// Shapes as signed distance functions in picture units (the picture spans 0..1 on both axes, y down):
// negative inside, positive outside, and roughly the true distance near the edge, which is all the
// anti-aliased fill needs. Each shape carries bounds so that filling visits only the pixels it may
// cover.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

struct ShapeBounds {
    glm::vec2 min{0.0f, 0.0f};
    glm::vec2 max{1.0f, 1.0f};
};

struct Shape {
    std::function<float(glm::vec2)> distance;
    ShapeBounds bounds;

    float operator()(glm::vec2 point) const { return distance(point); }
};

Shape Circle(glm::vec2 center, float radius);
Shape Ellipse(glm::vec2 center, glm::vec2 radii);
// A box with rounded corners; `halfSize` includes the rounding.
Shape RoundedBox(glm::vec2 center, glm::vec2 halfSize, float cornerRadius);
// A stroke with round ends from a to b.
Shape Capsule(glm::vec2 from, glm::vec2 to, float halfWidth);
// Round strokes along the points in order.
Shape Polyline(const std::vector<glm::vec2>& points, float halfWidth);
// A band of width 2 * halfWidth centred on the circle.
Shape Ring(glm::vec2 center, float radius, float halfWidth);
// A band along the circle from one angle to the other (degrees, 0 pointing right, 90 pointing down),
// with round ends.
Shape Arc(glm::vec2 center, float radius, float fromDegrees, float toDegrees, float halfWidth);
// Any simple polygon, points in either order.
Shape Polygon(std::vector<glm::vec2> points);
// A star of `points` tips between the two radii, the first tip straight up.
Shape Star(glm::vec2 center, int points, float outerRadius, float innerRadius, float turnDegrees = 0.0f);
// Everything below (down = true) or above the horizontal line at y.
Shape HalfPlane(float y, bool down);

Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> shapes);
Shape Intersect(Shape a, Shape b);
// a without b.
Shape Subtract(Shape a, Shape b);
// Grown outwards by `amount` (shrunk for a negative amount), as outlines need.
Shape Grow(Shape shape, float amount);
// Turned about `pivot` by `degrees` (clockwise on the picture).
Shape Rotate(Shape shape, glm::vec2 pivot, float degrees);
Shape Translate(Shape shape, glm::vec2 offset);
// Mirrored about the vertical line x = axisX.
Shape MirrorX(Shape shape, float axisX);
