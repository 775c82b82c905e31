/*
 * Finds the screen pixel where a tap reaches a box collider, or the reason why none does.
 * FindColliderTap projects the centre of the collider's box through the screen camera, then tests
 * the depth, the screen's bounds, the interface over that point and the physics ray through it.
 * The first test that fails supplies the error; a point is returned only when all pass.
 */
#include "app/client/automation/ColliderTap.h"

#include "app/client/automation/AutomationText.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Physics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace client {
namespace {

std::string ScriptPath(const engine::SceneObject& object) {
    return Quoted(ScriptPathOf(object));
}

// The first active camera without a target texture wins; one that draws into a texture does not
// show its scene on the screen.
const engine::Camera* ScreenCamera(const engine::Engine& engine) {
    for (const engine::Camera* camera : engine.FindComponentsOfType<engine::Camera>()) {
        if (camera->IsActiveAndEnabled() && camera->targetTexture.IsEmpty()) return camera;
    }
    return nullptr;
}

}  // namespace

std::string ScriptPathOf(const engine::SceneObject& object) {
    return object.GetScene().Name() + "/" + object.Path();
}

std::optional<ColliderTap> FindColliderTap(engine::Engine& engine, const engine::SceneObject& object,
                                           float maxDistance) {
    const auto* collider = object.GetComponent<engine::BoxCollider>();
    if (collider == nullptr) return std::nullopt;
    const std::string name = ScriptPath(object);
    if (!collider->IsActiveAndEnabled()) return ColliderTap{{}, name + " is not active"};
    if (collider->isTrigger) return ColliderTap{{}, name + " is a trigger: taps pass through it"};
    const engine::Camera* camera = ScreenCamera(engine);
    if (camera == nullptr) return ColliderTap{{}, "the scene has no camera drawing to the screen"};

    // Only the centre is tried: an object whose centre is covered is refused even if a corner of
    // it shows.
    const glm::vec3 projected = camera->WorldToScreenPoint(collider->WorldBox().center);
    const glm::vec2 point(projected.x, projected.y);
    const glm::vec2 screen(engine.Platform().ScreenSize());
    // Tested before x and y, since a point behind the camera can still project to a pixel within
    // the screen.
    if (projected.z <= camera->nearClip) return ColliderTap{{}, name + " is behind the camera"};
    // The upper bounds are exclusive: on a screen 800 wide, x may reach 799.9 but not 800.
    if (point.x < 0 || point.y < 0 || point.x >= screen.x || point.y >= screen.y) {
        return ColliderTap{{}, name + " is off screen at " + PointText(point)};
    }
    if (const engine::Graphic* cover = engine::EventSystem::Of(engine).RaycastTopmost(point)) {
        return ColliderTap{
            {}, name + " is covered at " + PointText(point) + " by " + ScriptPath(cover->Object())};
    }
    const auto hit = engine::Physics::Raycast(engine, camera->ScreenPointToRay(point), maxDistance);
    if (!hit) return ColliderTap{{}, "the ray through " + PointText(point) + " hits nothing"};
    if (hit->collider != collider) {
        return ColliderTap{{},
                           "the ray through " + PointText(point) + " hits " +
                               ScriptPath(hit->collider->Object()) + " before " + name};
    }
    return ColliderTap{point, {}};
}

}  // namespace client
