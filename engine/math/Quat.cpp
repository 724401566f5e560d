/*
 * Builds, combines and applies rotations held as quaternions. euler() multiplies three single-axis
 * turns and eulerAngles() undoes that exact order, so the two must change together. Rotating a
 * vector relies on unit length, which normalized() restores after rounding.
 */
#include "engine/math/Quat.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

float wrapDegrees(float d) {
    // fmod keeps the sign of d, so -450 becomes -90 here and 270 on the next line.
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0;   // keep 360 - epsilon from reading as a full turn
    return d;
}
}  // namespace

Quat Quat::angleAxis(float deg, const Vec3& axis) {
    float len = axis.magnitude();
    if (len == 0) return identity();
    float half = deg * kDegToRad * 0.5f;
    float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    Quat qx = angleAxis(xDeg, {1, 0, 0});
    Quat qy = angleAxis(yDeg, {0, 1, 0});
    Quat qz = angleAxis(zDeg, {0, 0, 1});
    return (qy * qx * qz).normalized();
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler() for the z-x-y order.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine slightly past 1, where asin would give NaN.
    sinX = std::fmax(-1.0f, std::fmin(1.0f, sinX));
    float ex, ey, ez;
    // Near x = 90 or -90 the y and z turns share one axis, so y takes both and z reads 0:
    // euler(90, 30, 10) comes back as about (90, 20, 0).
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(const Vec3& v) const {
    Vec3 u{x, y, z};
    // For a unit quaternion this equals q * v * inverse, with two cross products in place of two
    // quaternion products.
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
}

Quat Quat::normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n == 0) return identity();
    return {x / n, y / n, z / n, w / n};
}

}  // namespace eng
