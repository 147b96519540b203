/*
 * Adds the presentation behaviours to the registry it is given, each under a text name that equals
 * its class name. It keeps no state of its own.
 */
#include "presentation/RegisterTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "presentation/AnimationStateController.h"
#include "presentation/BlueFlagScript.h"
#include "presentation/CamFollow.h"
#include "presentation/ChasePlayerTrigger.h"
#include "presentation/EffectFollowPlayer.h"
#include "presentation/FallAndFlyScript.h"
#include "presentation/FollowPlayer.h"
#include "presentation/MenuVanAnimController.h"
#include "presentation/MoveMountain.h"
#include "presentation/NullPlayer.h"
#include "presentation/ParticleStateController.h"
#include "presentation/SampleControl.h"
#include "presentation/TempSpeed.h"
#include "presentation/VanInSight.h"
#include "presentation/XbotStateController.h"
#include "presentation/Zfollow.h"

namespace vt {

// A new behaviour needs its header included above and a line here. The names are plain strings, so
// renaming a class does not change the name it is registered under. VanFollower is left out
// because it is only the shared base of ChasePlayerTrigger, EffectFollowPlayer and FollowPlayer,
// and its constructors are protected.
void registerPresentationTypes(TypeRegistry& registry) {
    registry.add<AnimationStateController>("AnimationStateController");
    registry.add<BlueFlagScript>("BlueFlagScript");
    registry.add<CamFollow>("CamFollow");
    registry.add<ChasePlayerTrigger>("ChasePlayerTrigger");
    registry.add<EffectFollowPlayer>("EffectFollowPlayer");
    registry.add<FallAndFlyScript>("FallAndFlyScript");
    registry.add<FollowPlayer>("FollowPlayer");
    registry.add<MenuVanAnimController>("MenuVanAnimController");
    registry.add<MoveMountain>("MoveMountain");
    registry.add<NullPlayer>("NullPlayer");
    registry.add<ParticleStateController>("ParticleStateController");
    registry.add<SampleControl>("SampleControl");
    registry.add<TempSpeed>("TempSpeed");
    registry.add<VanInSight>("VanInSight");
    registry.add<XbotStateController>("XbotStateController");
    registry.add<Zfollow>("Zfollow");
}

}  // namespace vt
