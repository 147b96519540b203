/*
 * Builds, blends and takes apart rotations, with angles in degrees at the interface and radians
 * inside. euler() and eulerDegrees() are a matched pair: a change of axis order in one has to be
 * made in the other.
 */
#include "platform/core/Quat.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace vt {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    return fromGlm(glm::angleAxis(degrees * kDegToRad, glm::normalize(axis.toGlm())));
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    return axisAngle(Vec3::up(), yDeg) * axisAngle(Vec3::right(), xDeg) * axisAngle(Vec3::forward(), zDeg);
}

Quat Quat::lookRotation(Vec3 direction, Vec3 up) {
    Vec3 f = direction.normalized();
    if (f == Vec3::zero()) return identity();
    Vec3 r = Vec3::cross(up, f).normalized();
    if (r == Vec3::zero()) {
        // Looking straight along the up hint: any right axis perpendicular to it will do.
        r = Vec3::cross(Vec3::forward(), f).normalized();
        if (r == Vec3::zero()) r = Vec3::right();
    }
    // f and r are perpendicular unit vectors here, so u needs no normalising.
    const Vec3 u = Vec3::cross(f, r);
    glm::mat3 basis(r.toGlm(), u.toGlm(), f.toGlm());
    return fromGlm(glm::normalize(glm::quat_cast(basis)));
}

Quat Quat::nlerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; negating b when the dot product is negative takes the
    // shorter arc.
    const float s = d < 0 ? -1.0f : 1.0f;
    Quat q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t, a.w + (s * b.w - a.w) * t};
    return q.normalized();
}

Vec3 Quat::eulerDegrees() const {
    // Inverse of euler(): q = Ry * Rx * Rz.
    const Vec3 f = forward();
    const Vec3 u = up();
    // Rounding can push f.y just past 1, where asin gives NaN. An f.y of -0.5 gives a pitch of 30
    // degrees.
    const float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
    const float yaw = std::atan2(f.x, f.z);
    // Roll is the turn of the real up vector away from where pitch and yaw alone would leave it.
    const Quat noRoll = euler(pitch / kDegToRad, yaw / kDegToRad, 0);
    const Vec3 u0 = noRoll.up();
    const Vec3 r0 = noRoll.right();
    const float roll = std::atan2(-Vec3::dot(u, r0), Vec3::dot(u, u0));
    return {pitch / kDegToRad, yaw / kDegToRad, roll / kDegToRad};
}

float Quat::angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, so the result stays within 0..180. Identity
    // against 90 degrees about y: dot 0.7071, acos 45 degrees, doubled 90.
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) / kDegToRad;
}

}  // namespace vt
