#pragma once
// Exact ray tests for the collider shapes (box, sphere, capsule) in the shape's own frame, which
// is what a ray cast runs on each candidate the broadphase finds. Internal to platform/physics.
#include "platform/physics/ScaledGeometry.h"

#include <optional>

#include <LinearMath/btVector3.h>

namespace vt {

struct PrimitiveRayHit {
    btScalar distance = 0;
    btVector3 normal{0, 0, 0};  // unit length, in the shape's frame
};

// The first point where a ray from `origin` along the unit `direction` enters the shape, no
// farther than `maxDistance`. A ray that starts strictly inside the shape does not hit it.
std::optional<PrimitiveRayHit> primitiveRayTest(const ScaledGeometry& shape, const btVector3& origin,
                                                const btVector3& direction, btScalar maxDistance);

}  // namespace vt
