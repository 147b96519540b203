/*
 * Wires Bullet's parts together and replaces its pair handling where triggers, compound children
 * and sleeping bodies need other rules. The broadphase asks PairFilter which objects may pair;
 * each surviving pair reaches nearCallback, which sends solids to Bullet and tests triggers
 * itself, collecting the hits in the dispatcher's triggerPairs. add() and remove() wake sleepers
 * nearby through a cached list. That list is valid only until the next step, add or removal, so
 * each of these marks it unknown.
 */
#include "platform/physics/BulletWorld.h"

#include "platform/physics/PhysicsActor.h"
#include "platform/physics/PrimitiveOverlap.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace vt {

namespace {
// Both objects must accept each other's group. Static has group 4 and mask 1 | 2 = 3, so 4 & 3 is
// 0 and two statics never pair.
int maskFor(int group) {
    if (group == 0) return 0;
    if (group == kGroupStatic) return kGroupDynamic | kGroupKinematic;
    return kGroupDynamic | kGroupKinematic | kGroupStatic;
}

// Each collider keeps its own material inside a compound; two materials combine by their average.
bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    const PhysicsActor* a0 = PhysicsActor::of(w0->getCollisionObject());
    const PhysicsActor* a1 = PhysicsActor::of(w1->getCollisionObject());
    const ActorChild* c0 = a0 ? a0->childAt(index0) : nullptr;
    const ActorChild* c1 = a1 ? a1->childAt(index1) : nullptr;
    // If either side has no actor or no such child, the point keeps the values Bullet has already
    // combined.
    if (!c0 || !c1) return false;
    point.m_combinedFriction = (c0->friction + c1->friction) * 0.5f;
    point.m_combinedRestitution = (c0->bounciness + c1->bounciness) * 0.5f;
    return true;
}
}  // namespace

bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // An installed filter callback replaces Bullet's own group and mask test, so it is repeated
    // here.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const PhysicsActor* a0 = PhysicsActor::of(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysicsActor* a1 = PhysicsActor::of(static_cast<const btCollisionObject*>(p1->m_clientObject));
    // The null check matters: two colliders without a body would otherwise compare equal and be
    // taken for parts of one body.
    return !(a0 && a1 && a0->body() && a0->body() == a1->body());
}

void BulletWorld::DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        // A sleeping body is not moved by the step, so its last bounds still hold.
        if (object->getInternalType() == btCollisionObject::CO_RIGID_BODY && object->isActive())
            updateSingleAabb(object);
    }
}

void BulletWorld::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                               const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const PhysicsActor* a0 = PhysicsActor::of(o0);
    const PhysicsActor* a1 = PhysicsActor::of(o1);
    if (!a0 || !a1 || !(a0->isTrigger() || a1->isTrigger())) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // A trigger only needs to know whether it overlaps: no contact points, no manifold.
    if (pair.m_algorithm) {
        // The algorithm lives in the dispatcher's memory, so it is destroyed by hand and then
        // given back. Its destructor also lets go of any manifold it owns, so old contacts do not
        // linger on a pair that now has a trigger.
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
    // Asleep or not: a body at rest in a volume stays in it.
    if (!o0->checkCollideWith(o1) || !o1->checkCollideWith(o0)) return;
    // The cast holds because this callback is installed only on BulletWorld's own Dispatcher.
    auto& found = static_cast<Dispatcher&>(dispatcher).triggerPairs;
    // Every child is tested against every child of the other actor, so one pair of objects can add
    // several collider pairs: 2 children against 3 add up to 6.
    for (const ActorChild& c0 : a0->children) {
        const btTransform pose0 = o0->getWorldTransform() * c0.local;
        for (const ActorChild& c1 : a1->children)
            if (primitivesOverlap(c0.geometry, pose0, c1.geometry, o1->getWorldTransform() * c1.local))
                found.push_back(ColliderPair::of(c0.id, c1.id, true));
    }
}

namespace {
// Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, about 4 MB made
// and touched up front. A level needs a few dozen; past the pools Bullet allocates as needed.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}
}  // namespace

// The members are built in their declared order: the configuration must exist before the two
// capsule-box creators fetch its general algorithms as their fallback.
BulletWorld::BulletWorld()
    : configuration_(poolSizes()),
      capsuleBox_(configuration_.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE)),
      boxCapsule_(configuration_.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE)),
      dispatcher_(&configuration_),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    // Bullet looks algorithms up by the ordered pair of shape types, so both orders are
    // registered.
    dispatcher_.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox_);
    dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxCapsule_);
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    dispatcher_.setNearCallback(&BulletWorld::nearCallback);
    // This hook is a Bullet global shared by all worlds in the process, not a setting of this one.
    gContactAddedCallback = &combineMaterials;
}

// Counting down removes the last object each time, which leaves the lower indices valid. The
// broadphase, dispatcher and filter are still alive here, as members are destroyed after this
// body.
BulletWorld::~BulletWorld() {
    // Whatever is still in the world belongs to its actors; the world only lets go of it.
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
        world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
}

void BulletWorld::add(PhysicsActor& actor, int group) {
    actor.collisionGroup = group;
    if (btRigidBody* rb = actor.rigid()) world_.addRigidBody(rb, group, maskFor(group));
    else world_.addCollisionObject(&actor.object(), group, maskFor(group));
    actor.inWorld = true;
    // Cleared before the wake below, so that the list is gathered afresh. The wake itself comes
    // after the insertion because it reads the bounds from the broadphase proxy.
    sleepersKnown_ = false;
    wakeAround(actor.object());  // what it lands on or in
}

void BulletWorld::wakeAround(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    // An object outside the world has no bounds to compare, and one without contact response, such
    // as a trigger, holds nothing up.
    if (!proxy || !object.hasContactResponse()) return;
    const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    // Bounds ending at y = 1 reach to 1.05 here: a sleeper starting at 1.04 wakes, one starting at
    // 1.06 sleeps on.
    const btVector3 lo = proxy->m_aabbMin - margin, hi = proxy->m_aabbMax + margin;
    if (!sleepersKnown_) {
        // Between two steps bodies only wake, so the sleepers found now are all there can be.
        sleepers_.resize(0);
        const auto& bodies = world_.movingBodies();
        for (int i = 0; i < bodies.size(); ++i)
            if (bodies[i]->getActivationState() == ISLAND_SLEEPING && !bodies[i]->isStaticOrKinematicObject())
                sleepers_.push_back(bodies[i]);
        sleepersKnown_ = true;
    }
    for (int i = 0; i < sleepers_.size(); ++i) {
        btRigidBody* other = sleepers_[i];
        // The list is not trimmed as bodies wake, so those woken by an earlier call are passed
        // over.
        if (other == &object || other->getActivationState() != ISLAND_SLEEPING) continue;
        const btBroadphaseProxy* p = other->getBroadphaseHandle();
        if (p && TestAabbAgainstAabb2(lo, hi, p->m_aabbMin, p->m_aabbMax)) other->activate(true);
    }
}

void BulletWorld::remove(PhysicsActor& actor) {
    if (!actor.inWorld) return;
    // Has to run before the removal, which destroys the proxy that holds the bounds.
    wakeAround(actor.object());  // what rested on it
    if (btRigidBody* rb = actor.rigid()) world_.removeRigidBody(rb);
    else world_.removeCollisionObject(&actor.object());
    actor.inWorld = false;
    // The list may still point to the removed body, which its owner is free to destroy.
    sleepersKnown_ = false;
}

void BulletWorld::step(float dt) {
    // With 0 substeps Bullet advances once by the whole dt and carries no leftover time into the
    // next call.
    world_.stepSimulation(dt, 0);
    sleepersKnown_ = false;
}

}  // namespace vt
