/*
 * Passes a press of the button on to the engine's `PauseRequest` service, and does nothing when
 * there is none.
 */
#include "flow/PauseButton.h"

#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/PauseRequest.h"

namespace vt {

void PauseButton::Pause() {
    if (PauseRequest* pause = engine().service<PauseRequest>()) pause->requestPause();
}

void PauseButton::describe(TypeBuilder<PauseButton>& t) { t.op("Pause", &PauseButton::Pause); }

}  // namespace vt
