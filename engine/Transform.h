#pragma once
// An object's place: local position, rotation and scale relative to its parent, and the world
// values through the parent chain. Plain GLM; Euler angles live in engine/math.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *owner_; }
    // The parent object's transform, or nullptr for a root.
    Transform* Parent() const;

    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position) { localPosition_ = position; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation) { localRotation_ = rotation; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale) { localScale_ = scale; }

    // World values through the parent chain.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    // The product of the scales up the chain (exact without rotated, non-uniformly scaled parents).
    glm::vec3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    // Rotation only (no scale).
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    // World axes of the object: +z forward, +x right, +y up.
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    // Turns by `rotation` about the world axes (applied after the current world rotation).
    void RotateWorld(const glm::quat& rotation);
    // Turns by `rotation` about the object's own axes.
    void RotateLocal(const glm::quat& rotation);

private:
    SceneObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace engine
