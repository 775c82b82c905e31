/*
 * Places the box in world space; abs keeps half extents non-negative under mirroring: size 2 at
 * scale -3 gives 3.
 */
#include "engine/scene3d/BoxCollider.h"

#include <glm/common.hpp>

#include "engine/SceneObject.h"

namespace engine {

OrientedBox BoxCollider::WorldBox() const {
    const Transform& transform = Object().transform;
    return OrientedBox{transform.TransformPoint(center), glm::abs(size * transform.LossyScale()) * 0.5f,
                       transform.Rotation()};
}

}  // namespace engine
