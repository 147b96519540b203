/*
 * Supplies the running parameter and message to ZombieAlertVolume, which does the rest.
 */
#include "zombies/ZombieTrigger2.h"

#include "platform/scene/TypeRegistry.h"

namespace vt {

// ZombieAttackTrigger logs this same text.
ZombieTrigger2::ZombieTrigger2() : ZombieAlertVolume("Z_running", "Zombies are almost here") {}

void ZombieTrigger2::describe(TypeBuilder<ZombieTrigger2>& t) {
    t.field<std::string>("Player", &ZombieTrigger2::Player, FieldMeta::tag());
}

}  // namespace vt
