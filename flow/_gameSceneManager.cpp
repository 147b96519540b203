/*
 * A latch drives a stopwatch: once the van is found gone, frame times add up in C_timer until
 * CTimeOut is used up.
 */
#include "flow/_gameSceneManager.h"

#include "flow/FlowSteps.h"
#include "platform/core/Countdown.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void _gameSceneManager::onFrame() {
    if (player.gone()) CanvasTimer = true;
    if (!CanvasTimer) return;
    // The frame that finds the van gone already adds its own time.
    C_timer += deltaTime();
    if (countdownOver(CTimeOut - C_timer)) missing_.setActive(*this, canvasOne, "canvasOne", true);
}

void _gameSceneManager::describe(TypeBuilder<_gameSceneManager>& t) {
    t.field("canvasOne", &_gameSceneManager::canvasOne,
            FieldMeta::required("the canvas shown a while after the van is gone"))
        .field("player", &_gameSceneManager::player)
        .field("CTimeOut", &_gameSceneManager::CTimeOut);
}

}  // namespace vt
