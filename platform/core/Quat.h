#pragma once
// Rotations as unit quaternions (x, y, z, w), single precision.
#include "platform/core/Vec3.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace vt {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    static Quat axisAngle(Vec3 axis, float degrees);
    // Euler angles in degrees, applied z, then x, then y (roll, pitch, yaw).
    static Quat euler(float xDeg, float yDeg, float zDeg);
    // Rotation whose forward (+z) looks along `direction` and whose up is as close to `up` as it can be.
    // A zero direction gives the identity.
    static Quat lookRotation(Vec3 direction, Vec3 up = Vec3::up());
    // Normalised linear interpolation along the shorter arc, with t clamped to 0..1.
    static Quat nlerp(Quat a, Quat b, float t);

    // Inline: these run for every transform read and write.
    Quat operator*(Quat o) const { return fromGlm(toGlm() * o.toGlm()); }
    Vec3 operator*(Vec3 v) const { return Vec3::fromGlm(toGlm() * v.toGlm()); }
    bool operator==(Quat o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    bool operator!=(Quat o) const { return !(*this == o); }

    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const {
        const float len = std::sqrt(x * x + y * y + z * z + w * w);
        if (len <= 0) return identity();
        return {x / len, y / len, z / len, w / len};
    }
    Vec3 forward() const { return *this * Vec3::forward(); }
    Vec3 up() const { return *this * Vec3::up(); }
    Vec3 right() const { return *this * Vec3::right(); }
    // Euler angles in degrees as `euler` takes them.
    Vec3 eulerDegrees() const;
    // Angle in degrees between two rotations.
    static float angle(Quat a, Quat b);

    glm::quat toGlm() const { return glm::quat(w, x, y, z); }
    static Quat fromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
};

}  // namespace vt
