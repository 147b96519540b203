/*
 * Loads a countdown at start and spends it by frame time.
 */
#include "combat/DestroySelf.h"

#include "platform/core/Countdown.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void DestroySelf::onStart() {
    _timer = TimeOut;
    TimerStart = true;
}

void DestroySelf::onFrame() {
    // Without this guard, a frame before onStart would count down from 0 and remove the object.
    if (!TimerStart) return;
    _timer -= deltaTime();
    if (countdownOver(_timer)) object().destroy();
}

void DestroySelf::describe(TypeBuilder<DestroySelf>& t) { t.field("TimeOut", &DestroySelf::TimeOut); }

}  // namespace vt
