#pragma once
// Turns its object toward a target every physics step (see FaceTarget).
#include "zombies/FaceTarget.h"

namespace vt {

class LookAt : public FaceTarget {
public:
    static void describe(TypeBuilder<LookAt>& t) { describeFacing(t, "the target the object faces"); }
};

}  // namespace vt
