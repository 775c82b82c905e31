/*
 * Finds the closest hit by testing every box collider in turn, without a spatial index, so the
 * cost grows with their number.
 */
#include "engine/scene3d/Physics.h"

#include "engine/Engine.h"
#include "engine/scene3d/BoxCollider.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(const Engine& engine, const Ray& ray, float maxDistance) {
    std::optional<RaycastHit> nearest;
    for (BoxCollider* collider : engine.FindComponentsOfType<BoxCollider>()) {
        if (collider->isTrigger || !collider->IsActiveAndEnabled()) continue;
        const OrientedBox box = collider->WorldBox();
        // Skipped before Intersect, so a box around the origin cannot hide those beyond it.
        if (box.Contains(ray.origin)) continue;
        const std::optional<float> distance = box.Intersect(ray);
        if (!distance || *distance > maxDistance) continue;
        // Strictly less: at equal distances the collider found first stays.
        if (!nearest || *distance < nearest->distance)
            nearest = RaycastHit{collider, ray.PointAt(*distance), *distance};
    }
    return nearest;
}

}  // namespace engine
