#pragma once
// One live particle of a particle effect, in world space.
#include "platform/core/Color.h"
#include "platform/core/Vec3.h"

namespace vt {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
    Color color;
};

}  // namespace vt
