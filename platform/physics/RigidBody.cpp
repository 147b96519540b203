/*
 * Gives a body's motion two homes. While `actor_` is null, velocities written here wait in the
 * component's own fields; once it is set, reads and writes go straight to the Bullet body. Forces
 * take neither path: they add up in `force_` for the next step. The lifecycle hooks tell the
 * scene's PhysicsWorld of changes, and do nothing when the scene has none.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsActor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

#include <cmath>
#include <string>

namespace vt {

namespace {
// A non-finite value would spread through the whole simulation; it is refused instead.
bool usable(const RigidBody& body, Vec3 v, const char* what) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    Log::warning("RigidBody on '" + (body.hasOwner() ? body.object().name() : std::string("?")) + "': ignoring " +
                 what + " that is not finite");
    return false;
}
}  // namespace

Vec3 RigidBody::velocity() const {
    if (PhysicsActor* a = actor_.value) return fromBullet(a->rigid()->getLinearVelocity());
    return velocity_.value;
}

void RigidBody::setVelocity(Vec3 v) {
    if (!usable(*this, v, "a velocity")) return;
    if (PhysicsActor* a = actor_.value) {
        btRigidBody* rb = a->rigid();
        // Bullet does not apply the linear factor to a velocity that is set directly, so it is
        // applied here: with a factor of (1, 0, 1), a write of (3, 5, 0) becomes (3, 0, 0).
        const btVector3 now = toBullet(v) * rb->getLinearFactor();
        // The comparison must come before the write. Setting the velocity a body already has
        // leaves its sleep state alone, so repeating a zero every frame does not keep it awake.
        if (now != rb->getLinearVelocity()) rb->activate();  // a sleeping body wakes to move
        rb->setLinearVelocity(now);
        return;
    }
    velocity_.value = v;
}

Vec3 RigidBody::angularVelocity() const {
    if (PhysicsActor* a = actor_.value) return fromBullet(a->rigid()->getAngularVelocity());
    return angularVelocity_.value;
}

void RigidBody::setAngularVelocity(Vec3 w) {
    if (!usable(*this, w, "an angular velocity")) return;
    if (PhysicsActor* a = actor_.value) {
        btRigidBody* rb = a->rigid();
        const btVector3 now = toBullet(w) * rb->getAngularFactor();
        if (now != rb->getAngularVelocity()) rb->activate();
        rb->setAngularVelocity(now);
        return;
    }
    angularVelocity_.value = w;
}

void RigidBody::addForce(Vec3 force) {
    // Calls within one step sum up, and a refused force leaves the earlier sum intact.
    if (usable(*this, force, "a force")) force_.value += force;
}

Vec3 RigidBody::position() const {
    // Outside the world the object's transform answers, even if a Bullet body exists.
    if (PhysicsActor* a = actor_.value; a && a->inWorld) return fromBullet(a->rigid()->getWorldTransform().getOrigin());
    return transform().position();
}

void RigidBody::onAdded() {
    if (PhysicsWorld* world = PhysicsWorld::of(scene())) world->addBody(*this);
}

void RigidBody::onRemoved() {
    if (PhysicsWorld* world = PhysicsWorld::of(scene())) world->removeBody(*this);
}

void RigidBody::onActiveChanged(bool) {
    if (PhysicsWorld* world = PhysicsWorld::of(scene())) world->activeChanged();
}

void RigidBody::describe(TypeBuilder<RigidBody>& t) {
    // Velocities and pending force are runtime state and are not registered.
    t.field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("dragPerAxis", &RigidBody::dragPerAxis)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("freezePositionX", &RigidBody::freezePositionX)
        .field("freezePositionY", &RigidBody::freezePositionY)
        .field("freezePositionZ", &RigidBody::freezePositionZ)
        .field("freezeRotationX", &RigidBody::freezeRotationX)
        .field("freezeRotationY", &RigidBody::freezeRotationY)
        .field("freezeRotationZ", &RigidBody::freezeRotationZ)
        .field("continuousCollision", &RigidBody::continuousCollision);
}

}  // namespace vt
