#pragma once
// A box turned by a rotation: the shape of colliders.
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Ray.h"

namespace engine {

struct OrientedBox {
    glm::vec3 center{0.0f};
    // Half the size along each of the box's own axes.
    glm::vec3 halfExtents{0.5f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Inside or on the surface.
    bool Contains(const glm::vec3& point) const;
    // The distance along the ray to where it enters the box (0 when it starts inside), or nothing.
    std::optional<float> Intersect(const Ray& ray) const;
    // Whether the two boxes share a point (separating axis test).
    bool Overlaps(const OrientedBox& other) const;
};

}  // namespace engine
