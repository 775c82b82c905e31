#pragma once
// Rotations in the game's convention: left-handed, y up, z pointing away from the camera, x to the
// right of the screen. A positive angle about an axis turns clockwise when looking along the axis
// (y: forward turns toward right). Euler angles (x, y, z) are in degrees, applied z first, then x,
// then y, about fixed axes; angles read back lie in [0, 360).
//
// Quaternions are GLM's: rotating a vector is `rotation * v`, and `a * b` applies b, then a.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat EulerToQuat(const glm::vec3& degrees);
// Each angle in [0, 360). At x = 90 or 270 (gimbal lock) y carries the whole turn and z is 0.
glm::vec3 QuatToEuler(const glm::quat& rotation);
// One angle in [0, 360).
float NormalizeDegrees(float degrees);

// The smallest angle in degrees, in [0, 180], that turns a into b.
float AngleBetween(const glm::quat& a, const glm::quat& b);
// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t);
// Turns from `from` toward `to` by at most `maxDegrees` (negative counts as 0); never past `to`,
// and `to` itself once it is within reach.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// The rotation that turns +z to `forward` and +y as near to `up` as it can. A zero forward gives the
// identity; an up parallel to forward is replaced by another axis.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

}  // namespace engine
