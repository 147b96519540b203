/*
 * Passes a button press on to the scene's van through GetShield, and ignores it when findVan
 * returns none.
 */
#include "run/VansShield.h"

#include "platform/scene/TypeRegistry.h"
#include "run/Player.h"

namespace vt {

void VansShield::GetVansShield() {
    if (Player* van = Player::findVan(scene())) van->GetShield();
}

void VansShield::describe(TypeBuilder<VansShield>& t) { t.op("GetVansShield", &VansShield::GetVansShield); }

}  // namespace vt
