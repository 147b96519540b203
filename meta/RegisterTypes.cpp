/*
 * Enters the menu and reward behaviours in the given registry, each under a string equal to its
 * class name, written out so that renaming a class alone leaves its registered name unchanged.
 */
#include "meta/RegisterTypes.h"

#include "meta/DailyRewards.h"
#include "meta/PGscript.h"
#include "meta/PlayGames.h"
#include "meta/RManager.h"
#include "meta/ShareButton.h"
#include "meta/SignInStatus.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void registerMetaTypes(TypeRegistry& registry) {
    registry.add<DailyRewards>("DailyRewards");
    registry.add<PGscript>("PGscript");
    registry.add<PlayGames>("PlayGames");
    registry.add<RManager>("RManager");
    registry.add<ShareButton>("ShareButton");
    registry.add<SignInStatus>("SignInStatus");
}

}  // namespace vt
