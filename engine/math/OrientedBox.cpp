/*
 * Tests an oriented box against a point, a ray and another box. The point and ray tests turn their
 * input into the box's own frame, where the box is axis-aligned around the origin. The overlap
 * test stays in world space and looks for an axis that separates the two boxes.
 */
#include "engine/math/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {
namespace {

constexpr float kSlack = 1e-5f;

}  // namespace

bool OrientedBox::Contains(const glm::vec3& point) const {
    const glm::vec3 local = glm::inverse(rotation) * (point - center);
    for (int i = 0; i < 3; ++i) {
        if (std::abs(local[i]) > halfExtents[i] + kSlack) return false;
    }
    return true;
}

std::optional<float> OrientedBox::Intersect(const Ray& ray) const {
    // Slabs in the box's own frame.
    const glm::quat toLocal = glm::inverse(rotation);
    const glm::vec3 origin = toLocal * (ray.origin - center);
    const glm::vec3 direction = toLocal * ray.direction;
    // Starting at 0 rejects boxes behind the ray, whose exit is negative. From z = -2 toward +z
    // with half extent 0.5, enter becomes 1.5 and exit 2.5.
    float enter = 0.0f;
    float exit = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // Nearly parallel to these two faces: instead of dividing by almost zero, miss when the
        // origin lies outside them, else let the axis set no limit.
        if (std::abs(direction[i]) < 1e-12f) {
            if (std::abs(origin[i]) > halfExtents[i]) return std::nullopt;
            continue;
        }
        float near = (-halfExtents[i] - origin[i]) / direction[i];
        float far = (halfExtents[i] - origin[i]) / direction[i];
        // With a negative direction the ray meets the positive face first.
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        exit = std::min(exit, far);
        if (enter > exit) return std::nullopt;
    }
    return enter;
}

bool OrientedBox::Overlaps(const OrientedBox& other) const {
    const glm::mat3 a = glm::mat3_cast(rotation);
    const glm::mat3 b = glm::mat3_cast(other.rotation);
    const glm::vec3 offset = other.center - center;
    const auto separated = [&](glm::vec3 axis) {
        const float length = glm::length(axis);
        if (length < 1e-6f) return false;  // parallel edges: covered by the face axes
        axis /= length;
        float reachA = 0.0f;
        float reachB = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // Sums the box's half size as projected onto the axis.
            reachA += halfExtents[i] * std::abs(glm::dot(a[i], axis));
            reachB += other.halfExtents[i] * std::abs(glm::dot(b[i], axis));
        }
        return std::abs(glm::dot(offset, axis)) > reachA + reachB + kSlack;
    };
    for (int i = 0; i < 3; ++i) {
        if (separated(a[i]) || separated(b[i])) return false;
    }
    // Boxes crossing edge to edge can be apart although no face axis separates them, so the nine
    // edge cross products are tried too.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (separated(glm::cross(a[i], b[j]))) return false;
        }
    }
    return true;
}

}  // namespace engine
