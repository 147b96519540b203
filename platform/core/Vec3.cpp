#include "platform/core/Vec3.h"

#include <algorithm>
#include <cmath>

namespace vt {

float Vec3::length() const { return std::sqrt(lengthSquared()); }

Vec3 Vec3::normalized() const {
    const float len = length();
    if (len <= 1e-5f) return zero();
    return *this / len;
}

Vec3 Vec3::cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

Vec3 Vec3::lerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

}  // namespace vt
