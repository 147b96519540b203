#include "platform/physics/PhysicsActor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vt {

namespace {
bool isIdentity(const btTransform& t) {
    return t.getOrigin().fuzzyZero() && t.getBasis() == btMatrix3x3::getIdentity();
}
}  // namespace

PhysicsActor::PhysicsActor(ActorKind kind, RigidBody* body) : kind_(kind), body_(body) {
    shape_ = std::make_unique<btEmptyShape>();
    if (kind == ActorKind::Body) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape_.get(), btVector3(1, 1, 1));
        info.m_linearDamping = 0;  // damping is applied by the simulation, see RigidBody.h
        info.m_angularDamping = 0;
        object_ = std::make_unique<btRigidBody>(info);
    } else {
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionShape(shape_.get());
    }
    object_->setUserPointer(this);
    // Static colliders never move by themselves: they count as asleep, so that a body resting on
    // them can fall asleep too (a pair of sleepers is not tested). A body starts awake; the
    // simulation lets a dynamic one sleep (see PhysicsSimulation::applyBodySettings).
    object_->forceActivationState(kind == ActorKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    object_->setCollisionFlags(object_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

PhysicsActor::~PhysicsActor() = default;

const ActorChild* PhysicsActor::childAt(int index) const {
    if (children.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(children.size())) return &children.front();
    return &children[static_cast<std::size_t>(index)];
}

void PhysicsActor::rebuildShape(bool trigger) {
    trigger_ = trigger;
    std::vector<std::unique_ptr<btConvexShape>> shapes;
    for (const ActorChild& c : children) shapes.push_back(c.geometry.buildShape());

    std::unique_ptr<btCollisionShape> shape;
    if (shapes.empty()) {
        shape = std::make_unique<btEmptyShape>();
    } else if (shapes.size() == 1 && isIdentity(children.front().local)) {
        shape = std::move(shapes.front());
        shapes.clear();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes.size()));
        for (std::size_t i = 0; i < shapes.size(); ++i) compound->addChildShape(children[i].local, shapes[i].get());
        shape = std::move(compound);
    }
    // The object points at the new shape before the old one goes.
    object_->setCollisionShape(shape.get());
    shape_ = std::move(shape);
    childShapes_ = std::move(shapes);

    int flags = object_->getCollisionFlags();
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setCollisionFlags(flags);
    if (!children.empty()) {
        object_->setFriction(children.front().friction);
        object_->setRestitution(children.front().bounciness);
    }
    shapeDirty = false;
}

float PhysicsActor::smallestExtent() const {
    float smallest = std::numeric_limits<float>::infinity();
    for (const ActorChild& c : children) smallest = std::min(smallest, c.geometry.innerRadius());
    return std::isfinite(smallest) ? smallest : 0.5f;
}

}  // namespace vt
