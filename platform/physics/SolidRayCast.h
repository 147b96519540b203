#pragma once
// The nearest solid collider along a ray, found by walking the broadphase's trees nearest box
// first and testing each candidate's colliders exactly. Triggers and shapeless bodies are passed
// through, and so is a collider that contains the ray's origin. Internal to platform/physics.
#include <optional>

#include <btBulletCollisionCommon.h>

namespace vt {

struct ActorChild;
class PhysicsActor;

struct SolidRayHit {
    PhysicsActor* actor = nullptr;
    const ActorChild* child = nullptr;
    btScalar distance = 0;
    btVector3 normal{0, 0, 0};  // unit length, world space
};

// `direction` is of unit length; `maxDistance` may be infinite.
std::optional<SolidRayHit> castSolidRay(btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& direction,
                                        btScalar maxDistance);

}  // namespace vt
