#pragma once
// Where a tap reaches a 3D object: the projection of the centre of its box collider through the
// active scene's screen camera, checked the way a player's tap would go (on screen, not under the
// interface, the ray through it hitting this collider before any other).
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace client {

struct ColliderTap {
    // Pixels from the lower left; empty when the object cannot be tapped, and `error` says why.
    std::optional<glm::vec2> point;
    std::string error;
};

// The object as automation scripts name it: its scene, then the names from its root.
std::string ScriptPathOf(const engine::SceneObject& object);

// Nothing (no error either) when the object has no collider: it is not a 3D object.
std::optional<ColliderTap> FindColliderTap(engine::Engine& engine, const engine::SceneObject& object,
                                           float maxDistance);

}  // namespace client
