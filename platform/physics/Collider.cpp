/*
 * Tells the scene's physics world when a collider comes, goes or changes activity; in a scene
 * without such a world these hooks do nothing.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/GameObject.h"

namespace vt {

const std::string& Collider::tag() const { return object().tag(); }

// Looked up on each call, so the answer follows changes of parent.
RigidBody* Collider::attachedRigidBody() const { return object().getInParent<RigidBody>(); }

void Collider::onAdded() {
    if (PhysicsWorld* world = PhysicsWorld::of(scene())) world->addCollider(*this);
}

void Collider::onRemoved() {
    if (PhysicsWorld* world = PhysicsWorld::of(scene())) world->removeCollider(*this);
}

void Collider::onActiveChanged(bool) {
    // The world learns only that something changed, not which collider.
    if (PhysicsWorld* world = PhysicsWorld::of(scene())) world->activeChanged();
}

}  // namespace vt
