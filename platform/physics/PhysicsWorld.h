#pragma once
// The rigid-body simulation of one live scene (over Bullet). It runs one simulation step per
// engine physics step, right after the step hooks, then delivers that step's trigger and contact
// events to the behaviours; ray casts query it at any time.
//
// Events are per collider pair, and a pair needs at least one rigid body:
// - trigger entry on the first step two colliders overlap (at least one a trigger), trigger stay
//   on every step they overlap (after the entry on its step), trigger exit on the first step
//   they no longer do;
// - a collider that is deactivated ends its pairs: the others get the exit at the next step;
// - a collider that is destroyed still counts (and can be hit) until the end of the frame; its
//   pairs end then, and the others get the exit at once, just before the object is removed;
// - contact begin on the first step two solid colliders touch (closer than 0.01 units, so that a
//   resting contact stays one touch); a new touch after they separated fires again.
// Overlaps and touches come from the narrowphase at the poses the bodies had when the step
// began, as the simulation itself sees them.
// Every event goes to the live behaviours of each collider's object, and of its rigid body's
// object where that differs, with the other collider. In one step's delivery exits come first,
// then entries, stays and contact begins.
#include "platform/core/Vec3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/SceneSystem.h"

#include <limits>
#include <memory>
#include <optional>

namespace vt {

class Collider;
class PhysicsSimulation;
class RigidBody;
class Scene;

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of a live scene; null for a scene that has none (template holders).
    static PhysicsWorld* of(Scene& scene);

    Vec3 gravity() const;
    void setGravity(Vec3 gravity);

    // The nearest solid collider along the ray within maxDistance. Triggers are passed through,
    // and a collider that contains the origin is not hit. A zero or non-finite direction hits
    // nothing. A cast first brings the world up to date with what code moved since the last step,
    // and the next step carries on from there: code outside the game that must not change a run
    // (the autopilot of a recorded run) looks at the scene instead of casting between frames.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity());

    void afterStepHooks(float step) override;
    void beforeRemoval() override;

    // Components register themselves.
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void activeChanged();

private:
    std::unique_ptr<PhysicsSimulation> simulation_;
};

}  // namespace vt
