#include "presentation/AnimationStateController.h"

#include "platform/fx/Animator.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/GameObject.h"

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
    t.field("AnimstrTag", &AnimationStateController::AnimstrTag)
        .field("FlyStrTag", &AnimationStateController::FlyStrTag)
        .field("lArm", &AnimationStateController::lArm)
        .field("rArm", &AnimationStateController::rArm)
        .field("lFoot", &AnimationStateController::lFoot)
        .field("rFoot", &AnimationStateController::rFoot)
        .field("ePulse", &AnimationStateController::ePulse)
        .field("vPulse", &AnimationStateController::vPulse);
}
VT_REGISTER_TYPE(AnimationStateController);

}  // namespace vt
