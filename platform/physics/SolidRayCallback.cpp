/*
 * Filters a Bullet ray test in two stages. Whole objects are turned away first by their broadphase
 * proxy; then each hit Bullet reports is traced back to the child collider it struck, and it
 * replaces the stored one only if it is nearer and the ray did not start inside that child.
 */
#include "platform/physics/SolidRayCallback.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsActor.h"

namespace vt {

bool SolidRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysicsActor* a = PhysicsActor::of(object);
    return a && !a->isTrigger() && !a->empty();
}

btScalar SolidRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    PhysicsActor* a = PhysicsActor::of(result.m_collisionObject);
    if (!a) return m_closestHitFraction;
    // A compound reports its child's index as the triangle index.
    const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
    const ActorChild* c = a->childAt(index);
    if (!c) return m_closestHitFraction;
    const btTransform childWorld = result.m_collisionObject->getWorldTransform() * c->local;
    // Returning the old fraction leaves the ray as long as it was, so a collider behind this one
    // can still be reported.
    if (c->geometry.contains(fromBullet(childWorld.invXform(from_)))) return m_closestHitFraction;

    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    actor = a;
    child = c;
    // The basis alone turns a direction; the full transform would add the position.
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return m_closestHitFraction;
}

}  // namespace vt
