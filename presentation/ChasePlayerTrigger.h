#pragma once
// Keeps its object (a trigger volume that travels with the van) at the offset to the van measured
// at start, every frame. Once the van is gone the object stays where it is.
#include "presentation/VanFollower.h"

namespace vt {

class ChasePlayerTrigger : public VanFollower {
public:
    void onFrame() override;

    static void describe(TypeBuilder<ChasePlayerTrigger>& t);
};

}  // namespace vt
