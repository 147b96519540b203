/*
 * Turns the trigger events of matching colliders into calls on a weapon looked up once at start,
 * so the physics step sets the rate of fire.
 */
#include "combat/DroneTrigger.h"

#include "combat/DroneWeapon.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void DroneTrigger::onStart() { weapon = Ref<DroneWeapon>(object().getInChildren<DroneWeapon>()); }

DroneWeapon* DroneTrigger::weaponOrWarn() {
    if (DroneWeapon* w = weapon.get()) return w;
    missing_.warnOnce(*this, "weapon", "is missing (no DroneWeapon on the object or its active descendants)");
    return nullptr;
}

void DroneTrigger::onTriggerStay(Collider& other) {
    if (!tagMatches(other, Player)) return;
    if (DroneWeapon* w = weaponOrWarn()) w->StartFiring();
}

void DroneTrigger::onTriggerExit(Collider& other) {
    if (!tagMatches(other, Player)) return;
    // With two matching colliders inside, the first to leave clears the flag, and the other's next
    // stay event sets it again through StartFiring.
    if (DroneWeapon* w = weaponOrWarn()) w->isFiring = false;
}

void DroneTrigger::describe(TypeBuilder<DroneTrigger>& t) {
    t.field("Player", &DroneTrigger::Player, FieldMeta::tag());
}

}  // namespace vt
