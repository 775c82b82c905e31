/*
 * Converts between world space and pixels of the camera's target. PixelSize feeds Aspect, which
 * feeds the projection, and both point conversions combine that projection with the view matrix,
 * so they follow the current transform and target size on each call.
 */
#include "engine/scene3d/Camera.h"

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/math/Projection.h"
#include "engine/platform/Platform.h"

namespace engine {

glm::vec2 Camera::PixelSize() const {
    if (!targetTexture.IsEmpty()) return {targetTexture.width, targetTexture.height};
    return glm::vec2(GetEngine().Platform().ScreenSize());
}

float Camera::Aspect() const {
    const glm::vec2 size = PixelSize();
    return size.x > 0.0f && size.y > 0.0f ? size.x / size.y : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    return engine::ViewMatrix(Object().transform.Position(), Object().transform.Rotation());
}

glm::mat4 Camera::ProjectionMatrix() const {
    return PerspectiveMatrix(fieldOfView, Aspect(), nearClip, farClip);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPixel) const {
    const glm::vec2 size = PixelSize();
    // On an 800 x 600 target, pixel (400, 300) becomes (0, 0) and (800, 0) becomes (1, -1); an
    // empty target uses the centre.
    const glm::vec2 ndc = size.x > 0.0f && size.y > 0.0f ? screenPixel / size * 2.0f - 1.0f : glm::vec2(0.0f);
    const glm::mat4 clipToWorld = glm::inverse(ProjectionMatrix() * ViewMatrix());
    const auto unproject = [&](float depth) {
        const glm::vec4 world = clipToWorld * glm::vec4(ndc, depth, 1.0f);
        return glm::vec3(world) / world.w;
    };
    // Depth -1 is the near plane and 1 the far plane, so their difference gives the direction.
    const glm::vec3 nearPoint = unproject(-1.0f);
    return Ray(nearPoint, unproject(1.0f) - nearPoint);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // A point level with the camera has no projection; returning early avoids dividing by zero.
    if (clip.w == 0.0f) return {0.0f, 0.0f, view.z};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc + 1.0f) * 0.5f * PixelSize(), view.z};
}

}  // namespace engine
