#pragma once
// A drone's detection volume. At start it finds the weapon it drives (on its own object or its
// active descendants); every physics step that a collider tagged `Player` stays in the volume the
// weapon fires one shot, and when such a collider leaves, the weapon stops reading as firing.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class Collider;
class DroneWeapon;

class DroneTrigger : public Behaviour {
public:
    std::string Player;  // tag of the van's colliders

    void onStart() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    DroneWeapon* drivenWeapon() const { return weapon.get(); }

    static void describe(TypeBuilder<DroneTrigger>& t);

private:
    DroneWeapon* weaponOrWarn();

    Ref<DroneWeapon> weapon;
    MissingReferenceWarning missing_;
};

}  // namespace vt
