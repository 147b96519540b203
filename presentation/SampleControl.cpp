/*
 * Fires one animator trigger at start; the reference is optional, so an empty one is passed over
 * without a warning.
 */
#include "presentation/SampleControl.h"

#include "platform/fx/Animator.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void SampleControl::onStart() {
    if (Animator* a = gameOverMenuAnimator.get()) a->setTrigger("Show");
}

void SampleControl::describe(TypeBuilder<SampleControl>& t) {
    t.field("gameOverMenuAnimator", &SampleControl::gameOverMenuAnimator);
}

}  // namespace vt
