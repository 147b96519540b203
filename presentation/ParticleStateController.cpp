/*
 * Plays a particle effect when a tagged volume is entered. onStart points the four limb references
 * at the one effect on its own object, so onTriggerEnter needs to play only leftArm.
 */
#include "presentation/ParticleStateController.h"

#include "platform/core/Log.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void ParticleStateController::onStart() {
    // When the object has no effect, all four references end up empty, and the warning comes only
    // at the first matching entry.
    const Ref<ParticleEffect> own(object().get<ParticleEffect>());
    leftArm = own;
    rightArm = own;
    leftFoot = own;
    rightFoot = own;
}

void ParticleStateController::onTriggerEnter(Collider& other) {
    // Checked before logging, so other volumes leave no trace.
    if (!tagMatches(other, FlyStrTag)) return;
    Log::info("Start Particles");
    if (ParticleEffect* effect = leftArm.get()) effect->play();
    else missing_.warnOnce(*this, "leftArm", "is missing (a ParticleEffect on the same object)");
}

void ParticleStateController::describe(TypeBuilder<ParticleStateController>& t) {
    t.field("leftArm", &ParticleStateController::leftArm)
        .field("rightArm", &ParticleStateController::rightArm)
        .field("leftFoot", &ParticleStateController::leftFoot)
        .field("rightFoot", &ParticleStateController::rightFoot)
        .field("FlyStrTag", &ParticleStateController::FlyStrTag, FieldMeta::tag());
}

}  // namespace vt
