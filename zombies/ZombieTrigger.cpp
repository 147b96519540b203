/*
 * Supplies the walking parameter and its log message; the inherited callbacks of ZombieAlertVolume
 * do the rest.
 */
#include "zombies/ZombieTrigger.h"

#include "platform/scene/TypeRegistry.h"

namespace vt {

ZombieTrigger::ZombieTrigger() : ZombieAlertVolume("Z_walking", "Zombies are coming") {}

void ZombieTrigger::describe(TypeBuilder<ZombieTrigger>& t) {
    t.field<std::string>("Player", &ZombieTrigger::Player, FieldMeta::tag());
}

}  // namespace vt
