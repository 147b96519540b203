#pragma once
// While the van is inside this volume the zombies walk: "Z_walking" is true on the zombies tagged
// "Zombie1" to "Zombie4" from each physics step the van stays inside, and false once it leaves.
#include "platform/scene/TypeBuilderFwd.h"
#include "zombies/ZombieAlertVolume.h"

namespace vt {

class ZombieTrigger : public ZombieAlertVolume {
public:
    ZombieTrigger();

    static void describe(TypeBuilder<ZombieTrigger>& t);
};

}  // namespace vt
