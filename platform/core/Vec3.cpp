/*
 * Blends two vectors linearly, with t clamped so it cannot overshoot.
 */
#include "platform/core/Vec3.h"

#include <algorithm>
#include <cmath>

namespace vt {

Vec3 Vec3::lerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

}  // namespace vt
