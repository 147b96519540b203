#pragma once
// Keeps the nearest hit of a Bullet ray test on a solid collider that does not contain the ray's
// origin. Triggers and shapeless bodies are passed through. Internal to platform/physics.
#include <btBulletDynamicsCommon.h>

namespace vt {

struct ActorChild;
class PhysicsActor;

class SolidRayCallback : public btCollisionWorld::RayResultCallback {
public:
    explicit SolidRayCallback(const btVector3& from) : from_(from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    PhysicsActor* actor = nullptr;
    const ActorChild* child = nullptr;
    btVector3 normal{0, 0, 0};

private:
    btVector3 from_;
};

}  // namespace vt
