#pragma once
// While the van is inside this volume the zombies run: "Z_running" is true on the zombies tagged
// "Zombie1" to "Zombie4" from each physics step the van stays inside, and false once it leaves.
#include "platform/scene/TypeBuilderFwd.h"
#include "zombies/ZombieAlertVolume.h"

namespace vt {

class ZombieTrigger2 : public ZombieAlertVolume {
public:
    ZombieTrigger2();

    static void describe(TypeBuilder<ZombieTrigger2>& t);
};

}  // namespace vt
