/*
 * Keeps a Bullet world in line with the scene's bodies and colliders, and brings poses, contact
 * events and ray hits back to the scene. Adding or removing a component marks the topology dirty,
 * and prepare() works it off before a step or a ray cast. Its order matters: settings may change
 * which actor carries a collider, that calls for new poses, and poses may call for new shapes. A
 * step then applies forces, runs Bullet, writes poses back and last delivers events, whose
 * handlers may change the scene. Transform stamps tell moves made by code from those written back
 * here.
 */
#include "platform/physics/PhysicsSimulation.h"

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/EventDelivery.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/ScaledGeometry.h"
#include "platform/physics/SolidRayCast.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace vt {

namespace {
// Solid colliders this close count as touching, so that a resting contact, whose depth wavers
// around zero, stays one touch.
constexpr float kTouchTolerance = 0.01f;
// Bodies lighter than this make the solver unstable.
constexpr float kMinMass = 1e-4f;
// A dynamic body slower than this (units and radians per second) for two seconds is at rest: it
// sleeps, and costs nothing, until something touches, moves or pushes it.
constexpr btScalar kRestSpeed = 0.05f;
constexpr btScalar kRestTurn = 0.05f;

std::uint32_t bitsOf(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
// The same bits are the same value; the same value may have other bits (0 and -0, NaNs).
bool sameBits(float a, float b) { return bitsOf(a) == bitsOf(b); }
bool sameBits(Vec3 a, Vec3 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }
// Two NaNs count as equal here. With == alone a field left at NaN would look changed at every
// step, and its settings would be applied and warned about each time.
bool sameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool sameVec(Vec3 a, Vec3 b) { return sameFloat(a.x, b.x) && sameFloat(a.y, b.y) && sameFloat(a.z, b.z); }
bool sameGeometry(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.kind == b.kind && sameVec(a.size, b.size) && sameFloat(a.radius, b.radius) &&
           sameFloat(a.height, b.height) && a.direction == b.direction;
}

// Bullet multiplies two vectors axis by axis, so a factor of 0 clears that axis and 1 keeps it.
btVector3 mask(const btVector3& v, const btVector3& factor) { return v * factor; }

// A stream drops trailing zeros and keeps tiny values readable: 1e-4f gives "0.0001", and 1e-7f
// does not shrink to "0.000000" as std::to_string would make it.
std::string numberText(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The basis is tested as well as the origin, since a bad rotation can leave the position finite.
bool finite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    bool ok = std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z());
    for (int i = 0; ok && i < 3; ++i) {
        const btVector3& row = t.getBasis()[i];
        ok = std::isfinite(row.x()) && std::isfinite(row.y()) && std::isfinite(row.z());
    }
    return ok;
}

void warnUnplaceable(const GameObject& o) {
    Log::warning("Physics: '" + o.name() +
                 "' has a position, rotation or scale that is not finite; it stays where it was");
}

// Poses measured through world space differ in their last bits after every move.
bool nearlySame(const btTransform& a, const btTransform& b) {
    // Compared as squares, which spares the roots: an offset that differs by 0.000005 is the same,
    // one that differs by 0.00002 is a move.
    constexpr btScalar kEpsilon = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kEpsilon * kEpsilon) return false;
    for (int i = 0; i < 3; ++i)
        if ((a.getBasis()[i] - b.getBasis()[i]).length2() > kEpsilon * kEpsilon) return false;
    return true;
}
}  // namespace

bool PhysicsSimulation::ColliderConfig::operator==(const ColliderConfig& o) const {
    return isTrigger == o.isTrigger && sameVec(center, o.center) && sameGeometry(geometry, o.geometry) &&
           sameFloat(friction, o.friction) && sameFloat(bounciness, o.bounciness);
}

bool PhysicsSimulation::BodyConfig::operator==(const BodyConfig& o) const {
    return sameFloat(mass, o.mass) && sameFloat(drag, o.drag) && sameFloat(angularDrag, o.angularDrag) &&
           sameVec(dragPerAxis, o.dragPerAxis) && useGravity == o.useGravity && isKinematic == o.isKinematic &&
           std::equal(freeze, freeze + 6, o.freeze) && continuousCollision == o.continuousCollision;
}

// Filled by position, so the order here has to follow the members of ColliderConfig. The values
// are the raw fields, not yet checked.
PhysicsSimulation::ColliderConfig PhysicsSimulation::configOf(const Collider& c) {
    return {c.isTrigger, c.center, c.geometry(), c.friction, c.bounciness};
}

PhysicsSimulation::BodyConfig PhysicsSimulation::configOf(const RigidBody& b) {
    BodyConfig out;
    out.mass = b.mass;
    out.drag = b.drag;
    out.dragPerAxis = b.dragPerAxis;
    out.angularDrag = b.angularDrag;
    out.useGravity = b.useGravity;
    out.isKinematic = b.isKinematic;
    // Slots 0 to 2 are the position axes and 3 to 5 the rotation axes; applyBodySettings reads
    // them by these indices.
    const bool freeze[6] = {b.freezePositionX, b.freezePositionY, b.freezePositionZ,
                            b.freezeRotationX, b.freezeRotationY, b.freezeRotationZ};
    std::copy(freeze, freeze + 6, out.freeze);
    out.continuousCollision = b.continuousCollision;
    return out;
}

PhysicsSimulation::PhysicsSimulation(Scene& scene) : scene_(scene) {
    bullet_.dynamics().setGravity(toBullet(gravity_));
}

PhysicsSimulation::~PhysicsSimulation() {
    // Actors leave the Bullet world before they are freed.
    for (auto& c : colliders_)
        if (c->own) bullet_.remove(*c->own);
    for (auto& b : bodies_) bullet_.remove(*b->actor);
}

void PhysicsSimulation::setGravity(Vec3 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::warning("Physics: ignoring a gravity that is not finite");
        return;
    }
    gravity_ = gravity;
    bullet_.dynamics().setGravity(toBullet(gravity));
    // Each body carries its own gravity, so the world's new value reaches it only when its
    // settings are applied again. That also sets a sleeping dynamic body active, so it starts to
    // fall under the new gravity.
    for (auto& b : bodies_) b->settingsDirty = true;
    settleNeeded_ = true;
}

// ---- registration ----

void PhysicsSimulation::addBody(RigidBody& body) {
    // Adding a registered body again does nothing; a second record would put a second actor into
    // the world for it.
    if (find(&body)) return;
    auto record = std::make_unique<BodyRecord>();
    record->body = &body;
    record->actor = std::make_unique<PhysicsActor>(ActorKind::Body, &body);
    btRigidBody* rb = record->actor->rigid();
    // Without this flag Bullet writes the world's gravity over the body's own when the body is
    // added, which would undo useGravity = false.
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // What code set before the body joined the world.
    rb->setLinearVelocity(toBullet(body.velocity_.value));
    rb->setAngularVelocity(toBullet(body.angularVelocity_.value));
    // A borrowed pointer: the record owns the actor, and removeBody clears this before the record
    // is freed.
    body.actor_.value = record->actor.get();
    byBody_[&body] = record.get();
    byObject_[&body.object()].body = record.get();
    body.object().watchPose(true);
    // A body removed before the next prepare() stays in this list. It is looked up by find()
    // there, which no longer knows it, so the pointer is not followed.
    freshBodies_.push_back(&body);
    // The maps above hold plain pointers to the record. They stay good while the vector grows,
    // because only the owning pointer moves.
    bodies_.push_back(std::move(record));
    topologyDirty_ = true;
}

void PhysicsSimulation::removeBody(RigidBody& body) {
    BodyRecord* record = find(&body);
    if (!record) return;
    bullet_.remove(*record->actor);
    // The body's colliders and triggers are rebuilt (or leave with it) at the next step.
    for (auto& c : colliders_) {
        // The record is freed below, so no collider may go on pointing at it.
        if (c->body == record) c->body = nullptr;
        // A trigger that follows this body has an actor built for it, and an actor's body cannot
        // be changed. It is dropped here, and rebuildTopology makes another that fits the
        // collider's new owner.
        if (c->own && c->own->body() == &body) {
            bullet_.remove(*c->own);
            c->own.reset();
        }
    }
    // The velocities go back into the component before the actor is freed, so that addBody can
    // start from them if the body joins again.
    const btRigidBody* rb = record->actor->rigid();
    body.velocity_.value = fromBullet(rb->getLinearVelocity());
    body.angularVelocity_.value = fromBullet(rb->getAngularVelocity());
    body.actor_.value = nullptr;
    byBody_.erase(&body);
    auto mine = byObject_.find(&body.object());
    if (mine != byObject_.end()) {
        mine->second.body = nullptr;
        // The entry is shared with the colliders on the same object and goes only when neither is
        // left.
        if (mine->second.colliders.empty()) byObject_.erase(mine);
    }
    body.object().watchPose(false);
    // This frees the record and its actor, so it comes after the last use of either.
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(), [&](const auto& b) { return b.get() == record; }),
                  bodies_.end());
    topologyDirty_ = true;
}

void PhysicsSimulation::addCollider(Collider& collider) {
    if (collider.physicsId_.value != 0) return;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    // Ids count up instead of being reused, so an old id left in a pair or an event finds nothing
    // rather than another collider.
    record->id = nextId_++;
    record->applied = configOf(collider);
    // The checked geometry is kept beside the raw one. refreshConfig compares raw values, so a
    // corrected field does not look changed at each step.
    record->valid = ScaledGeometry::validated(record->applied.geometry, collider.object().name());
    collider.physicsId_.value = record->id;
    byId_[record->id] = record.get();
    byObject_[&collider.object()].colliders.push_back(record.get());
    collider.object().watchPose(true);
    freshColliders_.push_back(record->id);
    colliders_.push_back(std::move(record));
    topologyDirty_ = true;
}

void PhysicsSimulation::removeCollider(Collider& collider) {
    ColliderRecord* record = find(collider.physicsId_.value);
    if (!record) return;
    // A solid collider on a body has no actor of its own; its part of the body's shape goes when
    // the topology is rebuilt.
    if (record->own) bullet_.remove(*record->own);
    pairs_.forget(record->id);
    byId_.erase(record->id);
    auto mine = byObject_.find(&collider.object());
    if (mine != byObject_.end()) {
        auto& list = mine->second.colliders;
        list.erase(std::remove(list.begin(), list.end(), record), list.end());
        if (list.empty() && !mine->second.body) byObject_.erase(mine);
    }
    collider.object().watchPose(false);
    collider.physicsId_.value = 0;
    colliders_.erase(
        std::remove_if(colliders_.begin(), colliders_.end(), [&](const auto& c) { return c.get() == record; }),
        colliders_.end());
    // A body's trigger list and its actor's children may still point at what was just removed.
    // prepare() rebuilds both before it syncs poses or writes anything back.
    topologyDirty_ = true;
}

// Null for an id that is unknown or has left, which callers use to notice that a collider is gone.
PhysicsSimulation::ColliderRecord* PhysicsSimulation::find(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

PhysicsSimulation::BodyRecord* PhysicsSimulation::find(const RigidBody* body) const {
    auto it = byBody_.find(body);
    return it == byBody_.end() ? nullptr : it->second;
}

// ---- bringing Bullet up to date ----

void PhysicsSimulation::prepare(bool forStep) {
    // A step compares the fields of every component. A ray cast looks only at the new ones, so a
    // field changed on an older collider takes effect at the next step, while moves count at once.
    if (forStep) {
        for (auto& b : bodies_) refreshConfig(*b);
        for (auto& c : colliders_) refreshConfig(*c);
    } else {
        // Components made since the step are usually set up right after they were added.
        for (const RigidBody* body : freshBodies_)
            if (BodyRecord* b = find(body)) refreshConfig(*b);
        for (std::uint64_t id : freshColliders_)
            if (ColliderRecord* c = find(id)) refreshConfig(*c);
    }
    freshBodies_.clear();
    freshColliders_.clear();
    if (topologyDirty_) rebuildTopology();
    // The scene lists what moved (transforms change only through their setters).
    const std::vector<GameObject*> moved = scene_.takeMovedPoses();
    if (posesDirty_ || !moved.empty()) {
        // A full sync covers the listed objects too, so one of the two is enough.
        if (posesDirty_) syncPoses();
        else syncMoved(moved);
        if (topologyDirty_) {  // a collider was moved to another parent
            rebuildTopology();
            syncPoses();
        }
        // Cleared only here, because rebuildTopology sets it again.
        posesDirty_ = false;
    }
    // A step settles even when nothing is marked. This is also what brings in an actor that
    // place() refused earlier, once its pose has become finite.
    if (forStep || settleNeeded_) settleActors();
}

void PhysicsSimulation::refreshConfig(BodyRecord& b) {
    const BodyConfig now = configOf(*b.body);
    if (now == b.applied) return;
    if (now.isKinematic != b.applied.isKinematic) {
        // Its triggers change group with it.
        b.actor->shapeDirty = true;
        // A dirty shape makes settleActors take the trigger out and add it again, and adding is
        // the moment its group is chosen.
        for (auto& c : colliders_)
            if (c->own && c->own->body() == b.body) c->own->shapeDirty = true;
    }
    b.applied = now;
    b.settingsDirty = true;
    settleNeeded_ = true;
}

void PhysicsSimulation::refreshConfig(ColliderRecord& c) {
    // Every collider every step: the common case, nothing changed, is one comparison of bits.
    const Collider& from = *c.collider;
    const ColliderGeometry geometry = from.geometry();
    const ColliderConfig& was = c.applied;
    if (from.isTrigger == was.isTrigger && geometry.kind == was.geometry.kind &&
        geometry.direction == was.geometry.direction && sameBits(from.center, was.center) &&
        sameBits(geometry.size, was.geometry.size) && sameBits(geometry.radius, was.geometry.radius) &&
        sameBits(geometry.height, was.geometry.height) && sameBits(from.friction, was.friction) &&
        sameBits(from.bounciness, was.bounciness))
        return;
    const ColliderConfig now{from.isTrigger, from.center, geometry, from.friction, from.bounciness};
    if (now == c.applied) return;  // the same values in other bits (0 and -0, two NaNs)
    // The flag decides who carries the collider: a solid one under a body is part of that body's
    // shape, a trigger has an actor of its own.
    if (now.isTrigger != c.applied.isTrigger) topologyDirty_ = true;
    // Checked again only when the geometry itself changed, so a new friction value does not repeat
    // a warning about a bad radius.
    if (!sameGeometry(now.geometry, c.applied.geometry))
        c.valid = ScaledGeometry::validated(now.geometry, c.collider->object().name());
    c.applied = now;
    settleNeeded_ = true;
    posesDirty_ = true;
    // Measured afresh when the poses are synced.
    if (c.own) {
        // With the stamp cleared, the next sync measures the collider although its transform did
        // not move, as when only the centre was changed.
        c.own->stamp = 0;
        c.own->shapeDirty = true;
    } else if (c.body) {
        // Needed for a change of friction or bounciness alone: rebuildShape is what hands these to
        // Bullet, and syncBody marks the shape only for a new offset or geometry.
        c.body->actor->shapeDirty = true;
        for (ActorChild& child : c.body->actor->children)
            if (child.id == c.id) child.stamp = 0;
    }
}

// Takes a snapshot of a collider as one child of an actor. Scale goes into the geometry, since a
// Bullet transform holds only rotation and position. With a body the offset is measured in the
// body's frame; without one it stays the identity.
ActorChild PhysicsSimulation::measureChild(const ColliderRecord& c, const BodyRecord* body) const {
    const Transform& t = c.collider->transform();
    ActorChild child;
    child.collider = c.collider;
    child.id = c.id;
    child.geometry = ScaledGeometry::make(c.valid, t.lossyScale());
    child.friction = c.applied.friction;
    child.bounciness = c.applied.bounciness;
    child.stamp = t.changeStamp();
    if (!body) return child;  // an actor of its own sits at the collider's pose
    if (&c.collider->object() == &body->body->object()) {
        // Exact on the body's own object, so that an unmoved collider never looks moved.
        const Vec3 s = t.lossyScale();
        // The collider shares the body's rotation, so only the scaled centre remains: centre (0,
        // 1, 0) at scale 2 gives the offset (0, 2, 0). A zero centre gives the identity, which
        // lets rebuildShape use a single shape without a compound.
        const Vec3 center = c.applied.center;
        child.local.setOrigin(btVector3(center.x * s.x, center.y * s.y, center.z * s.z));
    } else {
        const Transform& frame = body->body->transform();
        // The body's pose is taken out of the collider's world pose: with no rotation, a body at x
        // = 10 and a collider at x = 12 give an offset of 2.
        child.local = toBullet(frame.position(), frame.rotation()).inverse() * colliderPose(c);
    }
    return child;
}

// The centre goes through the whole transform, so the object's scale and its parents' are already
// in the position.
btTransform PhysicsSimulation::colliderPose(const ColliderRecord& c) const {
    const Transform& t = c.collider->transform();
    return toBullet(t.transformPoint(c.applied.center), t.rotation());
}

// Decides which actor carries each collider. An active solid collider under an active body joins
// that body's shape; another active collider gets an actor of its own, attached to the body if it
// has one and static if not. Actors and child lists that still fit are kept, so their shapes are
// not rebuilt.
void PhysicsSimulation::rebuildTopology() {
    topologyDirty_ = false;
    settleNeeded_ = true;
    posesDirty_ = true;
    // Done for all bodies first, because the loop over the colliders asks whether their body is
    // active.
    for (auto& b : bodies_) b->active = b->body->object().activeInScene();
    for (auto& c : colliders_) {
        c->active = c->collider->object().activeInScene();
        // A body that is not registered is not found and counts as none, so its collider is
        // treated as static.
        BodyRecord* attached = c->active ? find(c->collider->attachedRigidBody()) : nullptr;
        if (attached && !attached->active) attached = nullptr;
        if (attached && !c->applied.isTrigger) {
            c->body = attached;
            if (c->own) {
                bullet_.remove(*c->own);
                c->own.reset();
            }
            continue;
        }
        // This also takes an inactive collider out of its body's shape, since the lists below
        // gather only colliders with a body set.
        c->body = nullptr;
        if (!c->active) continue;  // keeps its actor, out of the world, for a return
        const ActorKind kind = attached ? ActorKind::AttachedTrigger : ActorKind::Static;
        RigidBody* owner = attached ? attached->body : nullptr;
        // Kind and owner are fixed when an actor is made, so a change of either needs a new one.
        // It starts outside the world with a dirty shape, and settleActors builds and adds it.
        if (!c->own || c->own->kind() != kind || c->own->body() != owner) {
            if (c->own) bullet_.remove(*c->own);
            c->own = std::make_unique<PhysicsActor>(kind, owner);
            // An actor of this sort has exactly one child, which syncOwnCollider relies on when it
            // reads children.front().
            c->own->children.push_back(measureChild(*c, nullptr));
        }
    }
    for (auto& c : colliders_)
        if (!c->active && c->own) bullet_.remove(*c->own);
    // Filled afresh because the records and their actors may have changed above; writeBack uses
    // these lists to carry triggers along with their body.
    for (auto& b : bodies_) b->triggers.clear();
    for (auto& c : colliders_)
        if (c->own && c->own->kind() == ActorKind::AttachedTrigger)
            if (BodyRecord* b = find(c->own->body())) b->triggers.push_back(c.get());

    // Each body's solid colliders, in the order they joined, gathered in one pass: spawns rebuild
    // the topology while a level holds many colliders.
    std::unordered_map<const BodyRecord*, std::vector<const ColliderRecord*>> solids;
    for (auto& c : colliders_)
        if (c->body) solids[c->body].push_back(c.get());
    // A named empty list for bodies without solid colliders, so that `mine` can refer to either
    // one without copying a vector.
    const std::vector<const ColliderRecord*> none;
    for (auto& b : bodies_) {
        PhysicsActor& actor = *b->actor;
        const auto it = solids.find(b.get());
        const auto& mine = it == solids.end() ? none : it->second;
        // Ids are compared in order: children 3, 5 against colliders 3, 5 keep the shape, against
        // 3, 5, 8 they are measured again and the shape is rebuilt.
        bool same = mine.size() == actor.children.size();
        for (std::size_t i = 0; same && i < mine.size(); ++i) same = actor.children[i].id == mine[i]->id;
        if (same) continue;
        actor.children.clear();
        for (const ColliderRecord* c : mine) actor.children.push_back(measureChild(*c, b.get()));
        actor.shapeDirty = true;
    }
}

void PhysicsSimulation::syncPoses() {
    for (auto& b : bodies_) syncBody(*b);
    for (auto& c : colliders_) syncOwnCollider(*c);
}

// Moving an object moves everything under it, so each listed object is walked downwards, but only
// into branches that hold a watched object. One reached twice costs little more than a comparison
// of stamps.
void PhysicsSimulation::syncMoved(const std::vector<GameObject*>& moved) {
    std::vector<const GameObject*> stack;
    for (const GameObject* root : moved) {
        stack.assign(1, root);
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            for (const GameObject* child : o->children())
                if (child->poseWatchedBelow()) stack.push_back(child);
            if (!o->poseWatched()) continue;
            const auto it = byObject_.find(o);
            if (it == byObject_.end()) continue;
            if (it->second.body) syncBody(*it->second.body);
            for (ColliderRecord* c : it->second.colliders) {
                // The body itself may not have moved; syncBody then finds the collider by its
                // stamp and measures its offset again.
                if (c->own) syncOwnCollider(*c);
                else if (c->body) syncBody(*c->body);  // one of the body's own colliders
            }
        }
    }
}

void PhysicsSimulation::syncBody(BodyRecord& record) {
    BodyRecord* b = &record;
    // An inactive body is left alone; place() reads its pose afresh when it returns.
    if (!b->active) return;
    PhysicsActor& actor = *b->actor;
    const Transform& t = b->body->transform();
    const std::uint64_t stamp = t.changeStamp();
    if (stamp != actor.stamp) {
        // Stored before the pose is checked, so a pose that is not finite is reported once per
        // move and not at every sync.
        actor.stamp = stamp;
        const btTransform pose = toBullet(t.position(), t.rotation());
        if (!finite(pose)) {
            warnUnplaceable(b->body->object());
        } else if (!(pose == actor.pose)) {
            btRigidBody* rb = actor.rigid();
            if (actor.inWorld) bullet_.wakeAround(*rb);  // what rested on it where it was
            rb->setWorldTransform(pose);
            // A kinematic body keeps its previous pose to learn its velocity from the move.
            if (!b->valid.isKinematic) rb->setInterpolationWorldTransform(pose);
            rb->activate();
            actor.pose = pose;
            if (actor.inWorld) {
                // Bullet finds pairs and ray candidates through these bounds, and waking the
                // neighbours at the new place needs them up to date as well.
                bullet_.dynamics().updateSingleAabb(rb);
                bullet_.wakeAround(*rb);
            }
        }
    }
    // Colliders on child objects moved, turned or scaled by code.
    for (ActorChild& child : actor.children) {
        if (child.collider->transform().changeStamp() == child.stamp) continue;
        if (child.collider->attachedRigidBody() != b->body) {
            topologyDirty_ = true;  // moved under another body, or out from under this one
            continue;
        }
        // The lookup cannot fail while the children match the registered colliders, which is why
        // prepare() rebuilds a dirty topology before it syncs.
        const ActorChild now = measureChild(*find(child.id), b);
        if (!finite(now.local)) {
            warnUnplaceable(child.collider->object());
            // The old offset stays in use, but the new stamp is taken so that the warning is not
            // repeated until the next move.
            child.stamp = now.stamp;
            continue;
        }
        // A collider on a child object gets a new stamp whenever its body is moved, yet its offset
        // stays the same but for rounding. Only a real difference is worth a new shape.
        const bool moved = !nearlySame(now.local, child.local) || now.geometry != child.geometry;
        child = now;
        if (moved) {
            actor.shapeDirty = true;
            settleNeeded_ = true;
        }
    }
}

void PhysicsSimulation::syncOwnCollider(ColliderRecord& record) {
    ColliderRecord* c = &record;
    if (!c->own || !c->active) return;
    PhysicsActor& actor = *c->own;
    const std::uint64_t stamp = c->collider->transform().changeStamp();
    if (stamp == actor.stamp) return;
    actor.stamp = stamp;
    // The actor's body is null for a static collider, so one comparison catches both joining a
    // body and leaving one.
    if (c->collider->attachedRigidBody() != actor.body()) {
        topologyDirty_ = true;  // moved under a body, or out from under its own
        return;
    }
    const btTransform pose = colliderPose(*c);
    if (!finite(pose)) {
        warnUnplaceable(c->collider->object());
        return;
    }
    ActorChild now = measureChild(*c, nullptr);
    if (now.geometry != actor.children.front().geometry) {
        actor.shapeDirty = true;
        settleNeeded_ = true;
    }
    actor.children.front() = now;
    if (!(pose == actor.pose)) {
        // Woken on both sides of the move: first what rested on the collider at its old place,
        // then what it touches at the new one.
        if (actor.inWorld) bullet_.wakeAround(actor.object());
        actor.object().setWorldTransform(pose);
        actor.object().setInterpolationWorldTransform(pose);
        actor.pose = pose;
        if (actor.inWorld) {
            bullet_.dynamics().updateSingleAabb(&actor.object());
            bullet_.wakeAround(actor.object());
        }
    }
}

int PhysicsSimulation::groupOf(const BodyRecord& b) const {
    if (b.actor->empty()) return 0;
    return b.valid.isKinematic ? kGroupKinematic : kGroupDynamic;
}

// A trigger takes the group of the body it follows, so it has to be added again when that body
// turns kinematic or dynamic.
int PhysicsSimulation::groupOf(const ColliderRecord& c) const {
    if (c.own->kind() == ActorKind::Static) return kGroupStatic;
    const BodyRecord* b = find(c.own->body());
    return b && b->valid.isKinematic ? kGroupKinematic : kGroupDynamic;
}

bool PhysicsSimulation::place(PhysicsActor& actor, const btTransform& pose, std::uint64_t stamp,
                              const GameObject& object) {
    // Say the stamp is 7 and the pose is refused: the next try sees 7 again and stays silent,
    // while a move to stamp 9 may warn anew. The sync methods store the stamp too, so their
    // warning is not repeated here.
    const bool warned = actor.stamp == stamp;  // refused before, and not moved since
    actor.stamp = stamp;
    if (!finite(pose)) {
        if (!warned) warnUnplaceable(object);
        return false;
    }
    actor.pose = pose;
    actor.object().setWorldTransform(pose);
    // Both poses are set together, so that Bullet does not take the jump to this place for motion
    // and derive a velocity from it.
    actor.object().setInterpolationWorldTransform(pose);
    return true;
}

void PhysicsSimulation::settleActors() {
    settleNeeded_ = false;
    for (auto& b : bodies_) {
        PhysicsActor& actor = *b->actor;
        if (actor.shapeDirty || b->settingsDirty) {
            // Something already in the world goes back at the pose it had. Something outside falls
            // through to the next test, where place() gives it a pose first.
            const bool wasIn = actor.inWorld;
            bullet_.remove(actor);
            if (actor.shapeDirty) actor.rebuildShape(false);
            // The shape comes first, because inertia and the sizes for continuous collision are
            // taken from it.
            applyBodySettings(*b);
            if (wasIn && b->active) bullet_.add(actor, groupOf(*b));
        }
        if (b->active && !actor.inWorld) {
            const Transform& t = b->body->transform();
            if (place(actor, toBullet(t.position(), t.rotation()), t.changeStamp(), b->body->object()))
                bullet_.add(actor, groupOf(*b));
        } else if (!b->active && actor.inWorld) {
            bullet_.remove(actor);
        }
    }
    // Colliders follow the bodies because groupOf reads the checked isKinematic, which
    // applyBodySettings has just set in the loop above.
    for (auto& c : colliders_) {
        if (!c->own) continue;
        PhysicsActor& actor = *c->own;
        if (actor.shapeDirty) {
            const bool wasIn = actor.inWorld;
            bullet_.remove(actor);
            actor.rebuildShape(c->applied.isTrigger);
            if (wasIn && c->active) bullet_.add(actor, groupOf(*c));
        }
        if (c->active && !actor.inWorld) {
            if (place(actor, colliderPose(*c), c->collider->transform().changeStamp(), c->collider->object()))
                bullet_.add(actor, groupOf(*c));
        } else if (!c->active && actor.inWorld) {
            bullet_.remove(actor);
        }
    }
}

void PhysicsSimulation::applyBodySettings(BodyRecord& b) {
    b.settingsDirty = false;
    BodyConfig v = b.applied;
    const std::string& name = b.body->object().name();
    if (!std::isfinite(v.mass) || v.mass < kMinMass) {
        // The comparison also catches zero and negative masses: a mass of 0 becomes 0.0001. Zero
        // must not reach Bullet for a dynamic body, as it stands for an immovable one.
        Log::warning("RigidBody on '" + name + "': mass " + numberText(v.mass) + " is not above 0; using " +
                     numberText(kMinMass));
        v.mass = kMinMass;
    }
    if (!std::isfinite(v.drag) || v.drag < 0) {
        Log::warning("RigidBody on '" + name + "': drag must be 0 or more; using 0");
        v.drag = 0;
    }
    bool badShare = false;
    // Each share is mended alone, so one bad axis leaves the other two as they were, and a single
    // warning covers them all.
    for (float* share : {&v.dragPerAxis.x, &v.dragPerAxis.y, &v.dragPerAxis.z})
        if (!std::isfinite(*share) || *share < 0) {
            *share = 1;
            badShare = true;
        }
    if (badShare)
        Log::warning("RigidBody on '" + name + "': dragPerAxis must be 0 or more on each axis; using 1 there");
    if (!std::isfinite(v.angularDrag) || v.angularDrag < 0) {
        Log::warning("RigidBody on '" + name + "': angularDrag must be 0 or more; using 0");
        v.angularDrag = 0;
    }
    // Kept apart from `applied`, which holds the raw fields for refreshConfig to compare. Stored
    // there, a corrected value would differ from the component at each step.
    b.valid = v;

    btRigidBody* rb = b.actor->rigid();
    // Read before setMassProps, which sets or clears Bullet's static flag according to the mass.
    // The flags are therefore written first; written afterwards, this older copy would undo that.
    int flags = rb->getCollisionFlags();
    if (v.isKinematic) {
        rb->forceActivationState(DISABLE_DEACTIVATION);  // moved by code, never at rest
        rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet reads mass 0 as infinite, so a kinematic body pushes others and is not pushed
        // back.
        rb->setMassProps(0, btVector3(0, 0, 0));
        rb->setGravity(btVector3(0, 0, 0));
    } else {
        rb->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Forced because a plain change of state is ignored while DISABLE_DEACTIVATION is set, and
        // that is how an actor starts and how a kinematic body is kept.
        rb->forceActivationState(ACTIVE_TAG);
        rb->setDeactivationTime(0);
        rb->setSleepingThresholds(kRestSpeed, kRestTurn);
        // Zero inertia would mean to Bullet that the body cannot be turned at all. An empty shape
        // has none to compute, so it keeps the zero here and gets the fallback below: a mass of 2
        // gives 0.2 about each axis.
        btVector3 inertia(0, 0, 0);
        if (!b.actor->empty()) rb->getCollisionShape()->calculateLocalInertia(v.mass, inertia);
        // A body without colliders turns like a small ball.
        if (inertia.fuzzyZero()) inertia = btVector3(0.1f, 0.1f, 0.1f) * v.mass;
        rb->setMassProps(v.mass, inertia);
        rb->setGravity(v.useGravity ? toBullet(gravity_) : btVector3(0, 0, 0));
    }
    // The mass properties hold inertia in the body's own axes; this turns it into world axes for
    // the current rotation.
    rb->updateInertiaTensor();
    const btVector3 linear(v.freeze[0] ? 0 : 1, v.freeze[1] ? 0 : 1, v.freeze[2] ? 0 : 1);
    const btVector3 angular(v.freeze[3] ? 0 : 1, v.freeze[4] ? 0 : 1, v.freeze[5] ? 0 : 1);
    rb->setLinearFactor(linear);
    rb->setAngularFactor(angular);
    // The factors act on later forces and impulses, so speed the body already has on a frozen axis
    // must be cleared here: with y frozen, (3, -2, 1) becomes (3, 0, 1).
    rb->setLinearVelocity(mask(rb->getLinearVelocity(), linear));
    rb->setAngularVelocity(mask(rb->getAngularVelocity(), angular));
    if (v.continuousCollision && !b.actor->empty()) {
        const float extent = b.actor->smallestExtent();
        // With an extent of 0.5, a body that moves more than 0.25 in one step is swept along its
        // path as a ball of radius 0.45. A threshold of 0, as below, turns this off.
        rb->setCcdMotionThreshold(extent * 0.5f);
        rb->setCcdSweptSphereRadius(extent * 0.9f);
    } else {
        rb->setCcdMotionThreshold(0);
        rb->setCcdSweptSphereRadius(0);
    }
}

void PhysicsSimulation::applyForcesAndDamping(float dt) {
    for (auto& b : bodies_) {
        RigidBody& body = *b->body;
        const Vec3 force = body.force_.value;
        // Taken and cleared before the test below, so a force given to a kinematic body or one
        // outside the world is dropped instead of waiting for a later step.
        body.force_.value = Vec3::zero();
        PhysicsActor& actor = *b->actor;
        if (!actor.inWorld || b->valid.isKinematic) continue;
        btRigidBody* rb = actor.rigid();
        if (b->valid.drag > 0) {
            const Vec3& share = b->valid.dragPerAxis;
            // Dividing keeps the factor between 0 and 1 however large the drag or the step, so
            // drag cannot turn the motion round. Drag 2, share 1 and a step of 0.02 give 1 / 1.04,
            // which takes a speed of 10 to about 9.62; a share of 0 keeps its axis as it is. The
            // axes are the world's.
            const btVector3 keep(1 / (1 + b->valid.drag * share.x * dt), 1 / (1 + b->valid.drag * share.y * dt),
                                 1 / (1 + b->valid.drag * share.z * dt));
            rb->setLinearVelocity(rb->getLinearVelocity() * keep);
        }
        if (b->valid.angularDrag > 0)
            rb->setAngularVelocity(rb->getAngularVelocity() / (1 + b->valid.angularDrag * dt));
        if (force != Vec3::zero()) {
            // Bullet does not integrate a sleeping body, so without this the force would be lost.
            rb->activate();
            rb->applyCentralForce(toBullet(force));
        }
    }
}

// ---- the step ----

void PhysicsSimulation::step(float dt) {
    prepare(true);
    applyForcesAndDamping(dt);
    // The list is read by collectPairs after the step, so the last step's pairs must be gone
    // before Bullet adds new ones.
    bullet_.triggerPairs().clear();
    bullet_.step(dt);
    // Before the events, so that handlers find the scene at the poses of this step.
    writeBack();
    collectPairs();
    events_.clear();
    pairs_.update(found_, events_);
    dispatch(events_);
}

void PhysicsSimulation::writeBack() {
    moved_.clear();
    for (auto& b : bodies_) {
        PhysicsActor& actor = *b->actor;
        // A kinematic body's pose goes only from the scene to Bullet, so there is nothing to bring
        // back.
        if (!actor.inWorld || b->valid.isKinematic) continue;
        btRigidBody* rb = actor.rigid();
        const btTransform& pose = rb->getWorldTransform();
        // An exact comparison: a sleeping body keeps its pose to the bit, and its transform is not
        // touched.
        if (pose == actor.pose) continue;
        actor.pose = pose;
        b->body->transform().setPositionAndRotation(fromBullet(pose.getOrigin()), fromBullet(pose.getRotation()));
        // Ray casts before the next step see the body where it now is.
        bullet_.dynamics().updateSingleAabb(rb);
        moved_.push_back(b.get());
    }
    // Stamps after every write: a parent's write moves its children's stamps too.
    for (BodyRecord* b : moved_) {
        // Taking the stamp that the write has just caused keeps the next sync from treating it as
        // a move made by code, which would set the pose again and wake the neighbours.
        b->actor->stamp = b->body->transform().changeStamp();
        // These colliders moved with the body, so their offsets are unchanged and need no new
        // measuring.
        for (ActorChild& child : b->actor->children) child.stamp = child.collider->transform().changeStamp();
        // Its triggers go with it.
        for (ColliderRecord* t : b->triggers) {
            PhysicsActor& trigger = *t->own;
            trigger.stamp = t->collider->transform().changeStamp();
            trigger.pose = colliderPose(*t);
            trigger.object().setWorldTransform(trigger.pose);
            trigger.object().setInterpolationWorldTransform(trigger.pose);
            // Only an object in the world has bounds to update; a switched-off trigger just keeps
            // its pose current.
            if (trigger.inWorld) bullet_.dynamics().updateSingleAabb(&trigger.object());
        }
    }
}

void PhysicsSimulation::collectPairs() {
    // Starts from the trigger pairs gathered during the step; the solid contacts, and triggers
    // that have a manifold, are added below. Repeats do no harm, as PairTracker accepts them.
    found_ = bullet_.triggerPairs();
    btCollisionDispatcher& dispatcher = bullet_.dispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // Bullet keeps a manifold while the bounds of two objects overlap, so it may exist without
        // a single contact point.
        if (points == 0) continue;
        const PhysicsActor* a0 = PhysicsActor::of(m->getBody0());
        const PhysicsActor* a1 = PhysicsActor::of(m->getBody1());
        if (!a0 || !a1) continue;
        const bool trigger = a0->isTrigger() || a1->isTrigger();
        // Distance is negative when the shapes overlap. At 0.005 two solids count as touching but
        // a trigger does not; at -0.002 both count.
        const float limit = trigger ? 0.0f : kTouchTolerance;
        const ActorChild* last0 = nullptr;
        const ActorChild* last1 = nullptr;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > limit) continue;
            // An index outside the list, such as the -1 Bullet gives for a shape that is no
            // compound, stands for the first child.
            const ActorChild* c0 = a0->childAt(p.m_index0);
            const ActorChild* c1 = a1->childAt(p.m_index1);
            // A manifold's points mostly share one pair of colliders: list it once.
            if (!c0 || !c1 || (c0 == last0 && c1 == last1)) continue;
            found_.push_back(ColliderPair::of(c0->id, c1->id, trigger));
            last0 = c0;
            last1 = c1;
        }
    }
}

void PhysicsSimulation::dispatch(const std::vector<PhysicsEvent>& events) {
    for (const PhysicsEvent& e : events) {
        // Looked up for each event: an earlier handler may have changed the scene.
        ColliderRecord* a = find(e.a);
        ColliderRecord* b = find(e.b);
        // A collider removed since the pair was found has no record any more, and its event is
        // dropped.
        if (!a || !b) continue;
        // A collider switched off by an earlier handler has left; only its exit is still to come.
        if (e.kind != PhysicsEventKind::TriggerExit &&
            (!a->collider->object().activeInScene() || !b->collider->object().activeInScene()))
            continue;
        deliverEvent(e.kind, *a->collider, *b->collider);
    }
}

void PhysicsSimulation::endOfFrame() {
    // Exit handlers may destroy further objects; their pairs end in the next round.
    std::vector<PhysicsEvent> exits;
    // An id without a record is not leaving: removeCollider has already dropped its pairs without
    // events.
    auto leaving = [this](std::uint64_t id) {
        const ColliderRecord* c = find(id);
        return c && c->collider->object().pendingDestroy();
    };
    // Each round takes the pairs it ends out of the tracker, so the loop stops once the exit
    // handlers destroy nothing that is still in a trigger pair.
    do {
        exits.clear();
        pairs_.endPairs(leaving, exits);
        dispatch(exits);
    } while (!exits.empty());
}

// ---- ray casts ----

std::optional<RaycastHit> PhysicsSimulation::raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    const Vec3 dir = direction.normalized();
    // An infinite maxDistance is allowed; NaN, zero and negative ones give no hit, and so does a
    // direction without length.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z) || !std::isfinite(dir.x) ||
        !std::isfinite(dir.y) || !std::isfinite(dir.z) || dir == Vec3::zero() || std::isnan(maxDistance) ||
        maxDistance <= 0)
        return std::nullopt;
    // Objects moved, made or switched by code since the step are where the scene has them.
    prepare(false);
    if (bullet_.dynamics().getNumCollisionObjects() == 0) return std::nullopt;

    const auto found = castSolidRay(bullet_.broadphase(), toBullet(origin), toBullet(dir), maxDistance);
    if (!found) return std::nullopt;

    RaycastHit hit;
    hit.distance = found->distance;
    // The direction has length 1, so distance is in world units: from the origin along (0, 0, 5),
    // a hit at distance 4 lies at (0, 0, 4).
    hit.point = origin + dir * hit.distance;
    hit.normal = fromBullet(found->normal).normalized();
    hit.collider = found->child->collider;
    hit.rigidBody = found->actor->body();
    // A collider on a child object reports the object of its rigid body; the child itself can
    // still be reached through hit.collider. A static collider reports its own object.
    hit.object = hit.rigidBody ? &hit.rigidBody->object() : &hit.collider->object();
    return hit;
}

}  // namespace vt
