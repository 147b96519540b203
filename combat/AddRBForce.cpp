/*
 * Pushes the object's rigid body once along its forward direction at start, or warns without one.
 */
#include "combat/AddRBForce.h"

#include "platform/physics/RigidBody.h"
#include "platform/scene/GameObject.h"

namespace vt {

void AddRBForce::onStart() {
    if (auto* body = object().get<RigidBody>()) body->addForce(transform().forward() * kPush);
    else missing_.warnOnce(*this, "the rigid body", "is missing");
}

}  // namespace vt
