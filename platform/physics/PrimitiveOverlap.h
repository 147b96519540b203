#pragma once
// Whether two collider shapes (box, sphere, capsule) at their world poses overlap or touch. What a
// trigger needs to know of a pair, without the contact points a solid pair is resolved with.
// Internal to platform/physics.
#include "platform/physics/ScaledGeometry.h"

#include <LinearMath/btTransform.h>

namespace vt {

bool primitivesOverlap(const ScaledGeometry& a, const btTransform& poseA, const ScaledGeometry& b,
                       const btTransform& poseB);

}  // namespace vt
