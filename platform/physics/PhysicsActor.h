#pragma once
// One Bullet collision object and the colliders it stands for. A rigid body's actor holds the
// body's solid colliders as one shape (a compound when there are several, or one off centre); a
// static collider and a trigger collider each get an actor of their own (a trigger on a rigid
// body follows that body). Child indices of the shape map back to the colliders. Internal to
// platform/physics.
#include "platform/physics/ScaledGeometry.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace vt {

class Collider;
class RigidBody;

enum class ActorKind { Body, Static, AttachedTrigger };

struct ActorChild {
    Collider* collider = nullptr;
    std::uint64_t id = 0;
    ScaledGeometry geometry;
    btTransform local = btTransform::getIdentity();  // in the actor's frame
    float friction = 0.6f;
    float bounciness = 0;
    std::uint64_t stamp = 0;  // the collider's transform stamp when `local` was measured
};

class PhysicsActor {
public:
    PhysicsActor(ActorKind kind, RigidBody* body);
    ~PhysicsActor();
    PhysicsActor(const PhysicsActor&) = delete;
    PhysicsActor& operator=(const PhysicsActor&) = delete;

    static PhysicsActor* of(const btCollisionObject* object) {
        return object ? static_cast<PhysicsActor*>(object->getUserPointer()) : nullptr;
    }

    ActorKind kind() const { return kind_; }
    // The rigid body this actor moves with; null for a static collider.
    RigidBody* body() const { return body_; }
    btCollisionObject& object() { return *object_; }
    const btCollisionObject& object() const { return *object_; }
    btRigidBody* rigid() { return kind_ == ActorKind::Body ? static_cast<btRigidBody*>(object_.get()) : nullptr; }
    bool isTrigger() const { return trigger_; }
    bool empty() const { return children.empty(); }

    // The child a contact or ray reports by its shape index.
    const ActorChild* childAt(int index) const;
    // Builds the shape from the children; the caller keeps the object out of the world meanwhile.
    void rebuildShape(bool trigger);
    // The thinnest part of the shape, for continuous collision.
    float smallestExtent() const;

    std::vector<ActorChild> children;
    bool inWorld = false;
    bool shapeDirty = true;
    std::uint64_t stamp = 0;                        // the object's transform stamp at the last sync
    btTransform pose = btTransform::getIdentity();  // the pose last set or written back
    int collisionGroup = 0;

private:
    ActorKind kind_;
    RigidBody* body_;
    bool trigger_ = false;
    std::unique_ptr<btCollisionObject> object_;
    std::unique_ptr<btCollisionShape> shape_;
    std::vector<std::unique_ptr<btConvexShape>> childShapes_;
};

}  // namespace vt
