#pragma once
// The motion shared by the zombies' behaviours: accelerating a body toward a point by writing its
// velocity, and turning an object to face a target.
#include "platform/core/Vec3.h"
#include "platform/scene/Ref.h"

namespace vt {

class GameObject;
class RigidBody;
class Transform;

namespace Pursuit {

// Adds `acceleration` x `dt` toward `target` to the body's velocity, straight into the velocity
// (not as a force), with the full three-dimensional offset from `from`. An offset of 0.00001 or
// shorter adds nothing, so a body sitting on its target keeps the velocity it has.
void accelerateToward(RigidBody& body, Vec3 from, Vec3 target, float acceleration, float dt);

// Turns `self` at once so that its forward direction points at the target, world up as the hint;
// pitch included. A missing target leaves the rotation as it is.
void face(Transform& self, const Ref<GameObject>& target);

}  // namespace Pursuit
}  // namespace vt
