/*
 * Finds the van in the scene and has it pay its reward; the result tells callers whether that
 * worked.
 */
#include "run/AllocateReward.h"

#include "platform/scene/TypeRegistry.h"
#include "run/Player.h"

namespace vt {

void AllocateReward::GetRewardAllocated() { allocate(); }

bool AllocateReward::allocate() {
    Player* van = Player::findVan(scene());
    return van && van->payReward();
}

void AllocateReward::describe(TypeBuilder<AllocateReward>& t) {
    t.op("GetRewardAllocated", &AllocateReward::GetRewardAllocated);
}

}  // namespace vt
