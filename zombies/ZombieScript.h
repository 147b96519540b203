#pragma once
// Turns a zombie toward its target every physics step (see FaceTarget).
#include "zombies/FaceTarget.h"

namespace vt {

class ZombieScript : public FaceTarget {
public:
    static void describe(TypeBuilder<ZombieScript>& t) { describeFacing(t, "the target the zombie faces"); }
};

}  // namespace vt
