/*
 * Enters the run's behaviour types in the registry it is handed, each under a string equal to its
 * class name.
 */
#include "run/RegisterTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "run/AllocateReward.h"
#include "run/FinishPayout.h"
#include "run/GiftCooldown.h"
#include "run/Hazard.h"
#include "run/HealthBarScript.h"
#include "run/HealthReadout.h"
#include "run/Joybutton.h"
#include "run/Joybutton2.h"
#include "run/Player.h"
#include "run/PurchaseButtonLook.h"
#include "run/RunStats.h"
#include "run/SteeringGrip.h"
#include "run/VansBullets.h"
#include "run/VansShield.h"

namespace vt {

// The name is a separate string, so renaming a class leaves the name it is registered under
// unchanged.
void registerRunTypes(TypeRegistry& registry) {
    registry.add<AllocateReward>("AllocateReward");
    registry.add<FinishPayout>("FinishPayout");
    registry.add<GiftCooldown>("GiftCooldown");
    registry.add<Hazard>("Hazard");
    registry.add<HealthBarScript>("HealthBarScript");
    registry.add<HealthReadout>("HealthReadout");
    // The two buttons are registered one by one, but their base HoldButton is not: its
    // constructors are protected and it has no describe of its own.
    registry.add<Joybutton>("Joybutton");
    registry.add<Joybutton2>("Joybutton2");
    registry.add<Player>("Player");
    registry.add<PurchaseButtonLook>("PurchaseButtonLook");
    registry.add<RunStats>("RunStats");
    registry.add<SteeringGrip>("SteeringGrip");
    registry.add<VansBullets>("VansBullets");
    registry.add<VansShield>("VansShield");
}

}  // namespace vt
