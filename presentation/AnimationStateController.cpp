/*
 * Turns entries into tagged volumes into animator booleans and switched effect objects. onStart
 * looks up the animator and puts the six effects into their hidden starting state; onTriggerEnter
 * then changes both, using the reference found at start. missing_ handles the effect switches and
 * the warning for an absent animator.
 */
#include "presentation/AnimationStateController.h"

#include "platform/fx/Animator.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

// Without an animator the parameter is dropped with a warning, and the caller carries on, so the
// effects still switch.
void AnimationStateController::setBool(const char* parameter, bool value) {
    if (Animator* a = animator.get()) a->setBool(parameter, value);
    else missing_.warnOnce(*this, "animator", "is missing (an Animator on the same object)");
}

void AnimationStateController::onStart() {
    animator = Ref<Animator>(object().get<Animator>());
    missing_.setActive(*this, lArm, "lArm", false);
    missing_.setActive(*this, rArm, "rArm", false);
    missing_.setActive(*this, lFoot, "lFoot", false);
    missing_.setActive(*this, rFoot, "rFoot", false);
    missing_.setActive(*this, ePulse, "ePulse", false);
    missing_.setActive(*this, vPulse, "vPulse", false);
}

void AnimationStateController::onTriggerEnter(Collider& other) {
    // Neither check returns early. A volume matching both tags sets both parameters and ends with
    // the limbs shown, because the flying block runs last and undoes the hiding done here.
    if (tagMatches(other, AnimstrTag)) {
        setBool("isVictorous", true);
        missing_.setActive(*this, lArm, "lArm", false);
        missing_.setActive(*this, rArm, "rArm", false);
        missing_.setActive(*this, lFoot, "lFoot", false);
        missing_.setActive(*this, rFoot, "rFoot", false);
        missing_.setActive(*this, ePulse, "ePulse", false);
        missing_.setActive(*this, vPulse, "vPulse", true);
    }
    // The pulses are left alone here, so flying after victory shows the limb effects together with
    // vPulse.
    if (tagMatches(other, FlyStrTag)) {
        setBool("IsFlying", true);
        missing_.setActive(*this, lArm, "lArm", true);
        missing_.setActive(*this, rArm, "rArm", true);
        missing_.setActive(*this, lFoot, "lFoot", true);
        missing_.setActive(*this, rFoot, "rFoot", true);
    }
}

void AnimationStateController::describe(TypeBuilder<AnimationStateController>& t) {
    // One description shared by the four limb fields.
    const FieldMeta limb = FieldMeta::required("a limb effect shown while flying");
    t.field("AnimstrTag", &AnimationStateController::AnimstrTag, FieldMeta::tag())
        .field("FlyStrTag", &AnimationStateController::FlyStrTag, FieldMeta::tag())
        .field("lArm", &AnimationStateController::lArm, limb)
        .field("rArm", &AnimationStateController::rArm, limb)
        .field("lFoot", &AnimationStateController::lFoot, limb)
        .field("rFoot", &AnimationStateController::rFoot, limb)
        .field("ePulse", &AnimationStateController::ePulse, FieldMeta::required("the pulse hidden at victory"))
        .field("vPulse", &AnimationStateController::vPulse, FieldMeta::required("the pulse shown at victory"));
}

}  // namespace vt
