#pragma once
// Camera matrices for the left-handed world: view space keeps +x right, +y up and +z forward, and
// the projection maps it to clip space with +x right and +y up on the screen. (GLM's right-handed
// helpers such as lookAt and perspective would mirror the screen here.)
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// World to view, for a camera at `position` turned by `rotation` (it looks along rotation * +z).
glm::mat4 ViewMatrix(const glm::vec3& position, const glm::quat& rotation);
// Perspective with a vertical field of view in degrees; depth in [-1, 1] in clip space.
glm::mat4 PerspectiveMatrix(float verticalFovDegrees, float aspect, float nearClip, float farClip);

}  // namespace engine
