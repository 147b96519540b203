#include "flow/GASceneProgression.h"

#include "flow/FlowSteps.h"
#include "platform/core/Culture.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Analytics.h"

namespace vt {

void GASceneProgression::LoadPlayer() { flow::loadProgressInto(*this); }

// Before the first record exists the report carries the level the fields hold (0).
void GASceneProgression::onStart() {
    LoadPlayer();
    if (Analytics* analytics = engine().service<Analytics>())
        analytics->gameStarted(Culture::current().formatInt(Level));
}

void GASceneProgression::describe(TypeBuilder<GASceneProgression>& t) {
    t.field("Level", &GASceneProgression::Level)
        .field("yellowFlag", &GASceneProgression::yellowFlag)
        .op("LoadPlayer", &GASceneProgression::LoadPlayer);
}

}  // namespace vt
