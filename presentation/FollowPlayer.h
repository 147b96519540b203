#pragma once
// Keeps its object at the offset to the van measured at start, every physics step. Once the van
// is gone it measures its offset to ragPlayer afresh each step and applies it, which leaves the
// object where it is.
#include "presentation/VanFollower.h"

namespace vt {

class FollowPlayer : public VanFollower {
public:
    Ref<GameObject> ragPlayer;

    void onStep() override;

    static void describe(TypeBuilder<FollowPlayer>& t);
};

}  // namespace vt
