#pragma once
// The state behind a PhysicsWorld: the registered bodies and colliders, the Bullet actors built
// for them, the pairs seen in the last step. Before each step it brings Bullet up to date with
// the scene (configuration, hierarchy, activity, transforms moved by code); after the step it
// writes the bodies' poses back and turns the narrowphase contacts into events. Internal to
// platform/physics.
#include "platform/core/Vec3.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/PairTracker.h"
#include "platform/physics/PhysicsActor.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vt {

class Collider;
class GameObject;
class RigidBody;
class Scene;

class PhysicsSimulation {
public:
    explicit PhysicsSimulation(Scene& scene);
    ~PhysicsSimulation();
    PhysicsSimulation(const PhysicsSimulation&) = delete;
    PhysicsSimulation& operator=(const PhysicsSimulation&) = delete;

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 gravity);

    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void activeChanged() { topologyDirty_ = true; }

    // One step of `dt` seconds, then that step's events.
    void step(float dt);
    // Ends the pairs of colliders whose objects are about to be removed.
    void endOfFrame();
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance);

    BulletWorld& bullet() { return bullet_; }

private:
    struct ColliderConfig {
        bool isTrigger = false;
        Vec3 center;
        ColliderGeometry geometry;
        float friction = 0;
        float bounciness = 0;
        bool operator==(const ColliderConfig& o) const;
    };
    struct BodyConfig {
        float mass = 1, drag = 0, angularDrag = 0;
        Vec3 dragPerAxis{1, 1, 1};
        bool useGravity = true, isKinematic = false;
        bool freeze[6] = {};
        bool continuousCollision = false;
        bool operator==(const BodyConfig& o) const;
    };
    struct ColliderRecord;
    struct BodyRecord {
        RigidBody* body = nullptr;
        std::unique_ptr<PhysicsActor> actor;
        BodyConfig applied;  // as the component had it
        BodyConfig valid;    // as applied, after validation
        bool settingsDirty = true;
        bool active = false;
        std::vector<ColliderRecord*> triggers;  // trigger colliders that follow it
    };
    struct ColliderRecord {
        Collider* collider = nullptr;
        std::uint64_t id = 0;
        ColliderConfig applied;
        ColliderGeometry valid;             // the geometry after validation
        BodyRecord* body = nullptr;         // the body it moves with, if any
        std::unique_ptr<PhysicsActor> own;  // a static or trigger collider's own actor
        bool active = false;
    };

    static ColliderConfig configOf(const Collider& c);
    static BodyConfig configOf(const RigidBody& b);

    void prepare(bool forStep);
    void refreshConfig(BodyRecord& b);
    void refreshConfig(ColliderRecord& c);
    void rebuildTopology();
    void syncPoses();
    // Only what moved since the last sync: the watched objects at and under each moved object.
    void syncMoved(const std::vector<GameObject*>& moved);
    void syncBody(BodyRecord& b);
    void syncOwnCollider(ColliderRecord& c);
    void settleActors();
    void applyBodySettings(BodyRecord& b);
    void applyForcesAndDamping(float dt);
    void writeBack();
    void collectPairs();
    void dispatch(const std::vector<PhysicsEvent>& events);

    ActorChild measureChild(const ColliderRecord& c, const BodyRecord* body) const;
    btTransform colliderPose(const ColliderRecord& c) const;
    // Puts an actor at a pose before it joins the world; false (with one warning per move) for a
    // pose that is not finite.
    bool place(PhysicsActor& actor, const btTransform& pose, std::uint64_t stamp, const GameObject& object);
    int groupOf(const BodyRecord& b) const;
    int groupOf(const ColliderRecord& c) const;
    ColliderRecord* find(std::uint64_t id) const;
    BodyRecord* find(const RigidBody* body) const;

    // What the simulation keeps for one object: its body and the colliders on it.
    struct ObjectRecords {
        BodyRecord* body = nullptr;
        std::vector<ColliderRecord*> colliders;
    };

    Scene& scene_;
    BulletWorld bullet_;
    Vec3 gravity_{0, -9.81f, 0};
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::unordered_map<std::uint64_t, ColliderRecord*> byId_;
    std::unordered_map<const RigidBody*, BodyRecord*> byBody_;
    std::unordered_map<const GameObject*, ObjectRecords> byObject_;
    std::uint64_t nextId_ = 1;
    // Added since the last step: a ray cast picks up how code set them up.
    std::vector<const RigidBody*> freshBodies_;
    std::vector<std::uint64_t> freshColliders_;
    bool topologyDirty_ = true;
    bool settleNeeded_ = true;
    bool posesDirty_ = true;  // every pose is compared at the next sync, not only what moved
    std::vector<BodyRecord*> moved_;
    PairTracker pairs_;
    std::vector<ColliderPair> found_;
    std::vector<PhysicsEvent> events_;
};

}  // namespace vt
