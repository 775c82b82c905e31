#pragma once
// Ray casts against the box colliders of the loaded scenes.
#include <limits>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/math/Ray.h"

namespace engine {

class BoxCollider;
class Engine;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

class Physics {
public:
    // The nearest collider the ray enters within maxDistance, among the active and enabled colliders
    // of the active scene and the persistent objects. Triggers are passed through, and so is a box
    // the ray starts inside.
    static std::optional<RaycastHit> Raycast(const Engine& engine, const Ray& ray,
                                             float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace engine
