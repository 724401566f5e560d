#pragma once
// Rotations as unit quaternions, set and read as Euler angles in degrees (applied z, then x,
// then y, as the scene editor convention the content was authored in). A half turn about the
// vertical axis (y = 180) mirrors a sprite and its trigger volumes left to right.
#include "engine/math/Vec3.h"

namespace eng {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat identity() { return {}; }
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(const Vec3& deg) { return euler(deg.x, deg.y, deg.z); }
    static Quat angleAxis(float deg, const Vec3& axis);

    Vec3 eulerAngles() const;   // degrees, each in [0, 360)
    Quat operator*(const Quat& o) const;
    Vec3 operator*(const Vec3& v) const;   // rotate a vector
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    bool operator==(const Quat& o) const = default;
};

}  // namespace eng
