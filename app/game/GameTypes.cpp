/*
 * Fills a TypeRegistry by calling one registration function after another in a fixed order. The
 * overload with a parameter registers on each call; the one without guards the shared instance.
 */
#include "app/game/GameTypes.h"

#include "combat/RegisterTypes.h"
#include "flow/RegisterTypes.h"
#include "meta/RegisterTypes.h"
#include "platform/RegisterTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "presentation/RegisterTypes.h"
#include "run/RegisterTypes.h"
#include "settings/RegisterTypes.h"
#include "zombies/RegisterTypes.h"

namespace vt {

void registerGameTypes(TypeRegistry& registry) {
    registerPlatformTypes(registry);
    registerRunTypes(registry);
    registerCombatTypes(registry);
    registerZombiesTypes(registry);
    registerFlowTypes(registry);
    registerPresentationTypes(registry);
    registerSettingsTypes(registry);
    registerMetaTypes(registry);
}

void registerGameTypes() {
    // A function-local static is initialised once, even when several threads arrive together, so
    // the lambda does not run again.
    static const bool registered = [] {
        registerGameTypes(TypeRegistry::instance());
        return true;
    }();
    (void)registered;
}

}  // namespace vt
