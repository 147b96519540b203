#include "presentation/RegisterTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "presentation/CamFollow.h"
#include "presentation/ChasePlayerTrigger.h"
#include "presentation/EffectFollowPlayer.h"
#include "presentation/FollowPlayer.h"
#include "presentation/NullPlayer.h"
#include "presentation/Zfollow.h"

namespace vt {

void registerPresentationTypes(TypeRegistry& registry) {
    registry.add<CamFollow>("CamFollow");
    registry.add<ChasePlayerTrigger>("ChasePlayerTrigger");
    registry.add<EffectFollowPlayer>("EffectFollowPlayer");
    registry.add<FollowPlayer>("FollowPlayer");
    registry.add<NullPlayer>("NullPlayer");
    registry.add<Zfollow>("Zfollow");
}

}  // namespace vt
