/*
 * Pushes its own rigid body for a limited time. onStart arms the timer; onFrame counts down, then
 * applies the force, and clears speed last.
 */
#include "presentation/TempSpeed.h"

#include "platform/core/Countdown.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void TempSpeed::onStart() {
    _timer = TimeOut;
    TimerStart = true;
    rigidRagPlayer = Ref<RigidBody>(object().get<RigidBody>());
}

void TempSpeed::onFrame() {
    if (TimerStart) {
        _timer -= deltaTime();
        if (countdownOver(_timer)) {
            _timer = TimeOut;
            // With speed 0.5 the last frame pushes with (0, 0, 20) instead of (0, 0, 1).
            if (speed < 1) speed = 10;
            TimerStart = false;
        }
    }
    if (RigidBody* body = rigidRagPlayer.get()) body->addForce(Vec3(0, 0, 2) * speed);
    else missing_.warnOnce(*this, "rigidRagPlayer", "is missing (a RigidBody on the same object)");
    // Has to follow the force, or the frame that ends the countdown would push with 0.
    if (!TimerStart) speed = 0;
}

void TempSpeed::describe(TypeBuilder<TempSpeed>& t) {
    t.field("speed", &TempSpeed::speed)
        .field("TimeOut", &TempSpeed::TimeOut)
        .field("rigidRagPlayer", &TempSpeed::rigidRagPlayer)
        .field("TimerStart", &TempSpeed::TimerStart, FieldMeta::readOnly())
        .field("_timer", &TempSpeed::_timer, FieldMeta::readOnly());
}

}  // namespace vt
