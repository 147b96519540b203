/*
 * Copies `TimeOut` into a timer at start, takes each frame's time off it and, once it is over,
 * asks the engine for the menu scene.
 */
#include "flow/LoadMenu.h"

#include "flow/ResultScreen.h"
#include "platform/core/Countdown.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void LoadMenu::onStart() {
    _timer = TimeOut;
    TimerStart = true;
}

void LoadMenu::onFrame() {
    if (!TimerStart) return;
    _timer -= deltaTime();
    if (countdownOver(_timer)) engine().loadScene(flow::kMenuScene);
}

void LoadMenu::describe(TypeBuilder<LoadMenu>& t) { t.field("TimeOut", &LoadMenu::TimeOut); }

}  // namespace vt
