/*
 * Passes a button press on to the scene's van through GetBullets, and ignores it when findVan
 * returns none.
 */
#include "run/VansBullets.h"

#include "platform/scene/TypeRegistry.h"
#include "run/Player.h"

namespace vt {

void VansBullets::GetVansBulletsB() {
    if (Player* van = Player::findVan(scene())) van->GetBullets();
}

void VansBullets::describe(TypeBuilder<VansBullets>& t) { t.op("GetVansBulletsB", &VansBullets::GetVansBulletsB); }

}  // namespace vt
