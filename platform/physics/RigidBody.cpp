#include "platform/physics/RigidBody.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsActor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace vt {

Vec3 RigidBody::velocity() const {
    if (PhysicsActor* a = actor_.value) return fromBullet(a->rigid()->getLinearVelocity());
    return velocity_.value;
}

void RigidBody::setVelocity(Vec3 v) {
    if (PhysicsActor* a = actor_.value) {
        btRigidBody* rb = a->rigid();
        rb->setLinearVelocity(toBullet(v) * rb->getLinearFactor());
        return;
    }
    velocity_.value = v;
}

Vec3 RigidBody::angularVelocity() const {
    if (PhysicsActor* a = actor_.value) return fromBullet(a->rigid()->getAngularVelocity());
    return angularVelocity_.value;
}

void RigidBody::setAngularVelocity(Vec3 w) {
    if (PhysicsActor* a = actor_.value) {
        btRigidBody* rb = a->rigid();
        rb->setAngularVelocity(toBullet(w) * rb->getAngularFactor());
        return;
    }
    angularVelocity_.value = w;
}

void RigidBody::addForce(Vec3 force) { force_.value += force; }

Vec3 RigidBody::position() const {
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
    t.field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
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

VT_REGISTER_TYPE(RigidBody);

}  // namespace vt
