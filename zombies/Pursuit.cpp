/*
 * Holds the velocity and facing arithmetic that the pursuing and facing behaviours share, without
 * any state of its own.
 */
#include "zombies/Pursuit.h"

#include "platform/physics/RigidBody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vt {
namespace Pursuit {

void accelerateToward(RigidBody& body, Vec3 from, Vec3 target, float acceleration, float dt) {
    const Vec3 velocity = body.velocity();
    // Unit length makes the gain independent of distance: acceleration 6 over 0.02 s adds 0.12.
    const Vec3 direction = (target - from).normalized();
    body.setVelocity(velocity + direction * acceleration * dt);
}

void face(Transform& self, const Ref<GameObject>& target) {
    GameObject* t = target.get();
    if (!t) return;
    self.lookAt(t->transform().position(), Vec3::up());
}

}  // namespace Pursuit
}  // namespace vt
