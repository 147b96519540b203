/*
 * Fills a type registry with the flow types, pairing each class with a text name. The names are
 * plain strings passed beside the template argument, so the compiler does not check that the two
 * agree. A new flow type needs both its header included here and its own `add` line below.
 */
#include "flow/RegisterTypes.h"

#include "flow/CheckPoint.h"
#include "flow/ContinueLabel.h"
#include "flow/FlagsController.h"
#include "flow/GASceneProgression.h"
#include "flow/LevelProgression.h"
#include "flow/LevelUpdate.h"
#include "flow/LoadMenu.h"
#include "flow/MainMenu.h"
#include "flow/PauseButton.h"
#include "flow/RagPlayer.h"
#include "flow/RetryMenu.h"
#include "flow/RoadProgress.h"
#include "flow/RunHints.h"
#include "flow/RunResultLabels.h"
#include "flow/StartCountdown.h"
#include "flow/VictoryMenu.h"
#include "flow/WeaponsController.h"
#include "flow/_gameSceneManager.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

// Each name is spelled exactly like its class, down to the leading underscore of
// `_gameSceneManager`. Renaming a class leaves its string as it was.
void registerFlowTypes(TypeRegistry& registry) {
    registry.add<CheckPoint>("CheckPoint");
    registry.add<ContinueLabel>("ContinueLabel");
    registry.add<FlagsController>("FlagsController");
    registry.add<GASceneProgression>("GASceneProgression");
    registry.add<LevelProgression>("LevelProgression");
    registry.add<LevelUpdate>("LevelUpdate");
    registry.add<LoadMenu>("LoadMenu");
    registry.add<MainMenu>("MainMenu");
    registry.add<PauseButton>("PauseButton");
    registry.add<RagPlayer>("RagPlayer");
    registry.add<RetryMenu>("RetryMenu");
    registry.add<RoadProgress>("RoadProgress");
    registry.add<RunHints>("RunHints");
    registry.add<RunResultLabels>("RunResultLabels");
    registry.add<StartCountdown>("StartCountdown");
    registry.add<VictoryMenu>("VictoryMenu");
    registry.add<WeaponsController>("WeaponsController");
    registry.add<_gameSceneManager>("_gameSceneManager");
}

}  // namespace vt
