#pragma once

#include "core/match/geometry/Vec3.h"

namespace geometry {

// Board rotation as Euler angles in degrees, applied z first, then x, then y, about fixed axes
// (left-handed, y up, z away from the camera). Rotating by (0, 90, 0) turns +x toward the camera.
struct EulerRotation {
    double x = 0;
    double y = 0;
    double z = 0;
};

Vec3 Rotate(const EulerRotation& rotation, Vec3 v);
// The inverse turn: Rotate(r, RotateBack(r, v)) == v.
Vec3 RotateBack(const EulerRotation& rotation, Vec3 v);

}  // namespace geometry
