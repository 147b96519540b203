/*
 * Sets animator booleans when tagged volumes are entered. onStart stores the animator of its own
 * object, and setBool, which can only switch a parameter on, uses that stored reference at each
 * entry.
 */
#include "presentation/MenuVanAnimController.h"

#include "platform/core/Log.h"
#include "platform/fx/Animator.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void MenuVanAnimController::onStart() { animator = Ref<Animator>(object().get<Animator>()); }

void MenuVanAnimController::setBool(const char* parameter) {
    // Without an animator the log line has already been written; only the parameter is skipped,
    // with a warning.
    if (Animator* a = animator.get()) a->setBool(parameter, true);
    else missing_.warnOnce(*this, "animator", "is missing (an Animator on the same object)");
}

void MenuVanAnimController::onTriggerEnter(Collider& other) {
    // The two checks are independent: a volume matching both tags sets both parameters.
    if (tagMatches(other, fallTriggerTag)) {
        Log::info("Fall");
        setBool("isFalling");
    }
    if (tagMatches(other, flyTriggerTag)) {
        Log::info("Fly");
        setBool("isFlying");
    }
}

void MenuVanAnimController::describe(TypeBuilder<MenuVanAnimController>& t) {
    t.field("fallTriggerTag", &MenuVanAnimController::fallTriggerTag, FieldMeta::tag())
        .field("flyTriggerTag", &MenuVanAnimController::flyTriggerTag, FieldMeta::tag());
}

}  // namespace vt
