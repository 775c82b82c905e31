/*
 * Derives world placement on demand by recursing through the owners' parent chain. Only local
 * values are stored, so nothing needs refreshing when a parent moves, but each world read walks up
 * to the root. World setters convert into the parent's frame and store the local result. Points go
 * through full matrices, while rotations and directions use quaternions alone and so ignore scale.
 */
#include "engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/SceneObject.h"

namespace engine {

Transform* Transform::Parent() const {
    SceneObject* parent = owner_->Parent();
    return parent != nullptr ? &parent->transform : nullptr;
}

glm::vec3 Transform::Position() const {
    const Transform* parent = Parent();
    if (parent == nullptr) return localPosition_;
    return glm::vec3(parent->LocalToWorldMatrix() * glm::vec4(localPosition_, 1.0f));
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* parent = Parent();
    if (parent == nullptr) {
        localPosition_ = position;
    } else {
        // With an unrotated parent at x = 10 scaled by 2, world x = 14 is stored as local x = 2.
        localPosition_ = glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(position, 1.0f));
    }
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    if (parent == nullptr) return localRotation_;
    return glm::normalize(parent->Rotation() * localRotation_);
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* parent = Parent();
    if (parent == nullptr) {
        localRotation_ = glm::normalize(rotation);
    } else {
        // Solves parent * local = world for local, so the inverse must stand on the left;
        // quaternion products do not commute.
        localRotation_ = glm::normalize(glm::inverse(parent->Rotation()) * rotation);
    }
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    if (parent == nullptr) return localScale_;
    return parent->LossyScale() * localScale_;
}

glm::mat4 Transform::LocalMatrix() const {
    // Builds translation * rotation * scale, so a point is scaled first, then turned, then moved.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m = m * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    const Transform* parent = Parent();
    if (parent == nullptr) return LocalMatrix();
    return parent->LocalToWorldMatrix() * LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

void Transform::RotateWorld(const glm::quat& rotation) {
    SetRotation(rotation * Rotation());
}

void Transform::RotateLocal(const glm::quat& rotation) {
    // The new turn stands on the right to act in the object's own frame; normalizing stops
    // rounding errors from building up over repeated turns.
    localRotation_ = glm::normalize(localRotation_ * rotation);
}

}  // namespace engine
