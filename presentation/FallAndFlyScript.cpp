/*
 * Runs a timed lift started by trigger contact. onTriggerStay only raises TimerStart; onFrame does
 * the lifting and counts _timer down, then refills it and clears the flag, so contact that
 * continues starts a new period.
 */
#include "presentation/FallAndFlyScript.h"

#include "platform/core/Countdown.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void FallAndFlyScript::onStart() {
    _timer = TimeOut;
    rigidVansGuide = Ref<RigidBody>(object().get<RigidBody>());
}

void FallAndFlyScript::onTriggerStay(Collider& other) {
    if (tagMatches(other, flyTag)) TimerStart = true;
}

void FallAndFlyScript::onFrame() {
    if (!TimerStart) return;
    // Added per frame without scaling by time: at 60 frames a second, one second adds 60 × 0.25 =
    // 15.
    if (RigidBody* body = rigidVansGuide.get()) body->setVelocity(body->velocity() + Vec3(0, 0.25f, 0));
    else missing_.warnOnce(*this, "rigidVansGuide", "is missing (a RigidBody on the same object)");
    // Counts down even without a body, so the period still ends.
    _timer -= deltaTime();
    if (countdownOver(_timer)) {
        _timer = TimeOut;
        TimerStart = false;
    }
}

void FallAndFlyScript::describe(TypeBuilder<FallAndFlyScript>& t) {
    t.field("flyTag", &FallAndFlyScript::flyTag, FieldMeta::tag())
        .field("TimeOut", &FallAndFlyScript::TimeOut)
        .field("rigidVansGuide", &FallAndFlyScript::rigidVansGuide)
        .field("TimerStart", &FallAndFlyScript::TimerStart, FieldMeta::readOnly())
        .field("_timer", &FallAndFlyScript::_timer, FieldMeta::readOnly());
}

}  // namespace vt
