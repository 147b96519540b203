/*
 * Puts a scene system in front of the PhysicsSimulation it owns: scene hooks, component
 * registrations and queries pass straight through, so the header needs only a forward declaration
 * of the simulation.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/PhysicsSimulation.h"
#include "platform/scene/Scene.h"

namespace vt {

namespace {
// Order 0: the simulation runs before any other system's step work.
[[maybe_unused]] const bool physicsWorldRegistered =
    registerSceneSystem(0, [](Scene& scene) { return std::make_unique<PhysicsWorld>(scene); });
}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : simulation_(std::make_unique<PhysicsSimulation>(scene)) {}

// Defaulted here and not in the header because deleting through the unique_ptr needs the complete
// PhysicsSimulation type.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::of(Scene& scene) { return scene.system<PhysicsWorld>(); }

Vec3 PhysicsWorld::gravity() const { return simulation_->gravity(); }
void PhysicsWorld::setGravity(Vec3 gravity) { simulation_->setGravity(gravity); }

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    return simulation_->raycast(origin, direction, maxDistance);
}

void PhysicsWorld::afterStepHooks(float step) { simulation_->step(step); }
// Has to run while the colliders being removed still exist, since the exit events refer to them.
void PhysicsWorld::beforeRemoval() { simulation_->endOfFrame(); }

void PhysicsWorld::addBody(RigidBody& body) { simulation_->addBody(body); }
void PhysicsWorld::removeBody(RigidBody& body) { simulation_->removeBody(body); }
void PhysicsWorld::addCollider(Collider& collider) { simulation_->addCollider(collider); }
void PhysicsWorld::removeCollider(Collider& collider) { simulation_->removeCollider(collider); }
// Only sets a dirty flag, so repeated calls between steps add no work.
void PhysicsWorld::activeChanged() { simulation_->activeChanged(); }

}  // namespace vt
