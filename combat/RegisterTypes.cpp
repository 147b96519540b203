/*
 * Adds the component and behaviour types of combat to the registry, each paired with the name
 * string given here.
 */
#include "combat/RegisterTypes.h"

#include "combat/AddRBForce.h"
#include "combat/BulletForce.h"
#include "combat/DestroySelf.h"
#include "combat/DroneTrigger.h"
#include "combat/DroneWeapon.h"
#include "combat/GunScript.h"
#include "combat/SpawnTrigger.h"
#include "combat/Tree2.h"
#include "combat/VansGun.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void registerCombatTypes(TypeRegistry& registry) {
    // This type has no describe function, unlike the ones below, and goes in through addPlain.
    registry.addPlain<AddRBForce>("AddRBForce");
    registry.add<BulletForce>("BulletForce");
    registry.add<DestroySelf>("DestroySelf");
    registry.add<DroneTrigger>("DroneTrigger");
    registry.add<DroneWeapon>("DroneWeapon");
    registry.add<GunScript>("GunScript");
    registry.add<SpawnTrigger>("SpawnTrigger");
    registry.add<Tree2>("Tree2");
    registry.add<VansGun>("VansGun");
}

}  // namespace vt
