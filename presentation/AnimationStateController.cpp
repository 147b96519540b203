#include "presentation/AnimationStateController.h"

#include "platform/fx/Animator.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void AnimationStateController::setActive(const Ref<GameObject>& target, const char* field, bool active) {
    if (GameObject* o = target.get()) o->setActive(active);
    else missing_.warnOnce(*this, field);
}

void AnimationStateController::setBool(const char* parameter, bool value) {
    if (Animator* a = animator.get()) a->setBool(parameter, value);
    else missing_.warnOnce(*this, "animator", "is missing (an Animator on the same object)");
}

void AnimationStateController::onStart() {
    animator = Ref<Animator>(object().get<Animator>());
    setActive(lArm, "lArm", false);
    setActive(rArm, "rArm", false);
    setActive(lFoot, "lFoot", false);
    setActive(rFoot, "rFoot", false);
    setActive(ePulse, "ePulse", false);
    setActive(vPulse, "vPulse", false);
}

void AnimationStateController::onTriggerEnter(Collider& other) {
    if (tagMatches(other, AnimstrTag)) {
        setBool("isVictorous", true);
        setActive(lArm, "lArm", false);
        setActive(rArm, "rArm", false);
        setActive(lFoot, "lFoot", false);
        setActive(rFoot, "rFoot", false);
        setActive(ePulse, "ePulse", false);
        setActive(vPulse, "vPulse", true);
    }
    if (tagMatches(other, FlyStrTag)) {
        setBool("IsFlying", true);
        setActive(lArm, "lArm", true);
        setActive(rArm, "rArm", true);
        setActive(lFoot, "lFoot", true);
        setActive(rFoot, "rFoot", true);
    }
}

void AnimationStateController::describe(TypeBuilder<AnimationStateController>& t) {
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
