/*
 * Adds up frame time from the start and switches the canvas on once `TimeOut` is used up.
 */
#include "flow/RagPlayer.h"

#include "flow/FlowSteps.h"
#include "platform/core/Countdown.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void RagPlayer::onStart() { TimerStart = true; }

void RagPlayer::onFrame() {
    if (!TimerStart) return;
    _timer += deltaTime();
    // `_timer` counts up, so the time left is the difference: 2.5 s into a `TimeOut` of 3 leaves
    // 0.5.
    if (countdownOver(TimeOut - _timer)) missing_.setActive(*this, canvasObject, "canvasObject", true);
}

void RagPlayer::describe(TypeBuilder<RagPlayer>& t) {
    t.field("canvasObject", &RagPlayer::canvasObject,
            FieldMeta::required("the canvas shown a while after the wreck appears"))
        .field("TimeOut", &RagPlayer::TimeOut);
}

}  // namespace vt
