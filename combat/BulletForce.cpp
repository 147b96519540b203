/*
 * Launches a projectile at start, then counts its lifetime down in frame time while contacts
 * remove matching objects. The contact hook leaves the countdown and the projectile itself alone,
 * so one projectile can remove several objects before its time runs out.
 */
#include "combat/BulletForce.h"

#include "platform/core/Countdown.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void BulletForce::onStart() {
    _timer = TimeOut;
    TimerStart = true;
    if (auto* body = object().get<RigidBody>()) body->addForce(transform().forward() * kLaunchForce);
    else missing_.warnOnce(*this, "the rigid body", "is missing");
}

void BulletForce::onFrame() {
    if (!TimerStart) return;
    _timer -= deltaTime();
    if (!countdownOver(_timer)) return;
    _timer = TimeOut;
    object().destroy();
}

void BulletForce::onContactBegin(Collider& other) {
    if (!tagMatches(other, tree)) return;
    // A collider attached to a body takes the body's whole object with it, not just its own.
    RigidBody* body = other.attachedRigidBody();
    (body ? body->object() : other.object()).destroy();
}

void BulletForce::describe(TypeBuilder<BulletForce>& t) {
    t.field("TimeOut", &BulletForce::TimeOut).field("tree", &BulletForce::tree, FieldMeta::tag());
}

}  // namespace vt
