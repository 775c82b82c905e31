#pragma once
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A half line; the direction is kept of unit length.
struct Ray {
    Ray() = default;
    Ray(const glm::vec3& rayOrigin, const glm::vec3& rayDirection)
        : origin(rayOrigin), direction(glm::normalize(rayDirection)) {}

    glm::vec3 PointAt(float distance) const { return origin + direction * distance; }

    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace engine
