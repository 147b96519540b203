#include "zombies/ZombieTrigger.h"

namespace vt {

ZombieTrigger::ZombieTrigger() : ZombieAlertVolume("Z_walking", "Zombies are coming") {}

void ZombieTrigger::describe(TypeBuilder<ZombieTrigger>& t) { t.field<std::string>("Player", &ZombieTrigger::Player); }

VT_REGISTER_TYPE(ZombieTrigger);

}  // namespace vt
