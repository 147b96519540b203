#pragma once
// The Bullet objects behind one physics world: collision configuration, dispatcher, broadphase,
// solver and the dynamics world, with the pair filter and the material rule. Internal to
// platform/physics.
#include "platform/physics/CapsuleBoxAlgorithm.h"
#include "platform/physics/PairTracker.h"

#include <vector>

#include <btBulletDynamicsCommon.h>

namespace vt {

class PhysicsActor;

// Collision groups. Static colliders never pair with each other: a pair needs a rigid body.
// How near a sleeping body's bounds must be to a solid that moves or goes for the body to wake.
constexpr btScalar kWakeMargin = 0.05f;

enum CollisionGroup : int {
    kGroupDynamic = 1 << 0,
    kGroupKinematic = 1 << 1,
    kGroupStatic = 1 << 2,
};

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics() { return world_; }
    btCollisionDispatcher& dispatcher() { return dispatcher_; }
    // The overlapping collider pairs with a trigger among them, found by the steps since the last
    // clear. Such pairs are tested for overlap only, without Bullet's contact points.
    std::vector<ColliderPair>& triggerPairs() { return dispatcher_.triggerPairs; }
    btDbvtBroadphase& broadphase() { return broadphase_; }

    // Adds an actor with the group its kind asks for; `group` 0 keeps it out of every pair.
    void add(PhysicsActor& actor, int group);
    void remove(PhysicsActor& actor);
    // Wakes the sleeping dynamic bodies whose bounds touch the object's bounds in the broadphase
    // (as last updated): call it before and after code moves or changes a solid object.
    void wakeAround(const btCollisionObject& object);
    // One step of the dynamics world: bodies fall asleep only here.
    void step(float dt);

private:
    // Bullet recomputes the bounds of every object before each step. Only rigid bodies move by
    // themselves: static colliders and triggers have their bounds updated by the simulation when
    // it moves them, so the step leaves them alone.
    class DynamicsWorld : public btDiscreteDynamicsWorld {
    public:
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void updateAabbs() override;
        // The dynamic and kinematic bodies in the world.
        const btAlignedObjectArray<btRigidBody*>& movingBodies() const { return m_nonStaticRigidBodies; }
    };
    class Dispatcher : public btCollisionDispatcher {
    public:
        using btCollisionDispatcher::btCollisionDispatcher;
        std::vector<ColliderPair> triggerPairs;
    };
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    // Keeps the colliders of one rigid body from pairing with each other.
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    btDefaultCollisionConfiguration configuration_;
    CapsuleBoxAlgorithm::CreateFunc capsuleBox_;
    CapsuleBoxAlgorithm::CreateFunc boxCapsule_;
    Dispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    DynamicsWorld world_;
    PairFilter filter_;
    // The bodies asleep since the last step, add or removal, in the world's order: code moves many
    // objects between two steps, and each move would otherwise look at every moving body.
    btAlignedObjectArray<btRigidBody*> sleepers_;
    bool sleepersKnown_ = false;
};

}  // namespace vt
