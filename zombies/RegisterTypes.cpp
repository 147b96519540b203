/*
 * Ties each concrete zombie behaviour to the name it is registered under.
 */
#include "zombies/RegisterTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "zombies/ChasePlayer.h"
#include "zombies/LookAt.h"
#include "zombies/ZChasePlayer.h"
#include "zombies/ZombieAttackTrigger.h"
#include "zombies/ZombieDeath.h"
#include "zombies/ZombieScript.h"
#include "zombies/ZombieTrigger.h"
#include "zombies/ZombieTrigger2.h"

namespace vt {

// The names are strings apart from the class names, so renaming a class leaves them unchanged. The
// bases FaceTarget and ZombieAlertVolume are not registered; their constructors are protected.
void registerZombiesTypes(TypeRegistry& registry) {
    registry.add<ChasePlayer>("ChasePlayer");
    registry.add<LookAt>("LookAt");
    registry.add<ZChasePlayer>("ZChasePlayer");
    registry.add<ZombieAttackTrigger>("ZombieAttackTrigger");
    registry.add<ZombieDeath>("ZombieDeath");
    registry.add<ZombieScript>("ZombieScript");
    registry.add<ZombieTrigger>("ZombieTrigger");
    registry.add<ZombieTrigger2>("ZombieTrigger2");
}

}  // namespace vt
