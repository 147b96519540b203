#pragma once
// A button behaviour that pays the van its reward. When the van has died or finished, the press does nothing.
#include "platform/scene/Behaviour.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class AllocateReward : public Behaviour {
public:
    void GetRewardAllocated();
    // The same, for callers that must know whether the reward went into the progress record:
    // false when there is no van, no record to add to, or the save failed.
    bool allocate();

    static void describe(TypeBuilder<AllocateReward>& t);
};

}  // namespace vt
