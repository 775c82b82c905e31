/*
 * Builds the view matrix by inverting the camera's placement, and the projection with GLM's
 * left-handed variant.
 */
#include "engine/math/Projection.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace engine {

glm::mat4 ViewMatrix(const glm::vec3& position, const glm::quat& rotation) {
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // An unrotated camera at z = -5 puts the world origin at view z = +5.
    return glm::inverse(cameraToWorld);
}

glm::mat4 PerspectiveMatrix(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
    return glm::perspectiveLH_NO(glm::radians(verticalFovDegrees), aspect, nearClip, farClip);
}

}  // namespace engine
