/*
 * Turns vectors by Euler angles through three single-axis rotations, which Rotate applies in the
 * order z, x, y and RotateBack undoes.
 */
#include "core/match/geometry/EulerRotation.h"

#include <numbers>

namespace geometry {
namespace {

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

Vec3 AboutX(double degrees, Vec3 v) {
    const double c = std::cos(Radians(degrees));
    const double s = std::sin(Radians(degrees));
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}

Vec3 AboutY(double degrees, Vec3 v) {
    const double c = std::cos(Radians(degrees));
    const double s = std::sin(Radians(degrees));
    // At 90 degrees, +x becomes (0, 0, -1), toward the camera.
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}

Vec3 AboutZ(double degrees, Vec3 v) {
    const double c = std::cos(Radians(degrees));
    const double s = std::sin(Radians(degrees));
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

}  // namespace

Vec3 Rotate(const EulerRotation& rotation, Vec3 v) {
    return AboutY(rotation.y, AboutX(rotation.x, AboutZ(rotation.z, v)));
}

Vec3 RotateBack(const EulerRotation& rotation, Vec3 v) {
    // Negated angles in reverse order, y first; another order would not invert Rotate. The round
    // trip is exact only up to rounding.
    return AboutZ(-rotation.z, AboutX(-rotation.x, AboutY(-rotation.y, v)));
}

}  // namespace geometry
