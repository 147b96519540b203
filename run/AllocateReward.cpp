#include "run/AllocateReward.h"

#include "platform/scene/TypeRegistry.h"
#include "run/Player.h"

namespace vt {

void AllocateReward::GetRewardAllocated() {
    if (Player* van = Player::findVan(scene())) van->GetReward();
}

void AllocateReward::describe(TypeBuilder<AllocateReward>& t) {
    t.op("GetRewardAllocated", &AllocateReward::GetRewardAllocated);
}

}  // namespace vt
