#include "run/RegisterTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "run/AllocateReward.h"
#include "run/FinishPayout.h"
#include "run/HealthBarScript.h"
#include "run/Joybutton.h"
#include "run/Joybutton2.h"
#include "run/Player.h"
#include "run/PurchaseButtonLook.h"
#include "run/SteeringGrip.h"
#include "run/VansBullets.h"
#include "run/VansShield.h"

namespace vt {

void registerRunTypes(TypeRegistry& registry) {
    registry.add<AllocateReward>("AllocateReward");
    registry.add<FinishPayout>("FinishPayout");
    registry.add<HealthBarScript>("HealthBarScript");
    registry.add<Joybutton>("Joybutton");
    registry.add<Joybutton2>("Joybutton2");
    registry.add<Player>("Player");
    registry.add<PurchaseButtonLook>("PurchaseButtonLook");
    registry.add<SteeringGrip>("SteeringGrip");
    registry.add<VansBullets>("VansBullets");
    registry.add<VansShield>("VansShield");
}

}  // namespace vt
