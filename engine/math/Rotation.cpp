#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

namespace engine {
namespace {

glm::quat AxisTurn(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

}  // namespace

float NormalizeDegrees(float degrees) {
    float value = std::fmod(degrees, 360.0f);
    if (value < 0.0f) value += 360.0f;
    // fmod of a tiny negative number plus 360 rounds to 360 itself.
    if (value >= 360.0f) value = 0.0f;
    return value;
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
    // Fixed axes z, then x, then y: R = Ry * Rx * Rz.
    return AxisTurn(degrees.y, {0, 1, 0}) * AxisTurn(degrees.x, {1, 0, 0}) * AxisTurn(degrees.z, {0, 0, 1});
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    // With R = Ry Rx Rz: R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
    // R[1][0] = cos x sin z, R[1][1] = cos x cos z (row, column). GLM indexes [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x, y, z;
    if (std::abs(sinX) < 0.99999f) {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: z and y turn about the same axis; put it all into y.
        x = sinX > 0.0f ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {NormalizeDegrees(glm::degrees(x)), NormalizeDegrees(glm::degrees(y)),
            NormalizeDegrees(glm::degrees(z))};
}

float AngleBetween(const glm::quat& a, const glm::quat& b) {
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
    // glm::slerp takes the shorter arc (it flips `to` when the dot product is negative).
    return glm::normalize(glm::slerp(glm::normalize(from), glm::normalize(to), std::clamp(t, 0.0f, 1.0f)));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = AngleBetween(from, to);
    if (angle <= 0.0f || maxDegrees >= angle) return to;
    return Slerp(from, to, std::max(maxDegrees, 0.0f) / angle);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    if (!(length > 1e-6f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 z = forward / length;
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Up is parallel to forward: any perpendicular will do; prefer keeping +z's plane.
        x = glm::cross(std::abs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1), z);
    }
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace engine
