/*
 * Mirrors two held keys into two Animator booleans, once a frame. Both parameters are read back
 * first and written only where they differ from the keys, so a change made elsewhere is picked up
 * on the next frame. Without an Input service both keys count as up.
 */
#include "presentation/XbotStateController.h"

#include "platform/fx/Animator.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void XbotStateController::onStart() {
    animator = Ref<Animator>(object().get<Animator>());
    isSkatingHash = Animator::idOf("isSkating");
}

void XbotStateController::onFrame() {
    Animator* a = animator.get();
    if (!a) {
        missing_.warnOnce(*this, "animator", "is missing (an Animator on the same object)");
        return;
    }
    const Input* input = engine().service<Input>();
    const bool isVictorous = a->getBool("isVictorous");
    const bool isSkating = a->getBool(isSkatingHash);
    const bool forward = input && input->key("w");
    const bool run = input && input->key("left shift");

    if (forward && !isSkating) {
        a->setBool(isSkatingHash, true);
    } else if (!forward && isSkating) {
        a->setBool(isSkatingHash, false);
        // The early return matters: isVictorous still holds the value read at the top, so going on
        // would clear the parameter a second time.
        if (isVictorous) a->setBool("isVictorous", false);
        return;
    }
    const bool bothHeld = forward && run;
    if (isVictorous && !bothHeld) a->setBool("isVictorous", false);
    if (!isVictorous && bothHeld) a->setBool("isVictorous", true);
}

void XbotStateController::describe(TypeBuilder<XbotStateController>&) {}

}  // namespace vt
