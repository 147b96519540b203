#pragma once
// The shape of a collider in its own object's axes, before the object's scale is applied.
#include "platform/core/Vec3.h"

namespace vt {

struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vec3 size{1, 1, 1};   // box: full edge lengths
    float radius = 0.5f;  // sphere and capsule
    float height = 2;     // capsule: end to end, caps included
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
};

}  // namespace vt
