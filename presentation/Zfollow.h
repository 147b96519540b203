#pragma once
// Keeps its object at the offset to the van measured at start, every physics step. Once the van
// is gone the object stays where it is.
#include "presentation/VanFollower.h"

namespace vt {

class Zfollow : public VanFollower {
public:
    void onStep() override;

    static void describe(TypeBuilder<Zfollow>& t);
};

}  // namespace vt
