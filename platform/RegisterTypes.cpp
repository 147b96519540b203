/*
 * Hands the platform's component types, from sound and effects through physics and rendering to
 * the user interface, to a type registry supplied by the caller. It keeps no state of its own:
 * what is registered lives in that registry.
 */
#include "platform/RegisterTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/fx/Animator.h"
#include "platform/fx/HitFlash.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/fx/ShotLines.h"
#include "platform/fx/TrailEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/FadesInWay.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/ValueBar.h"
#include "platform/ui/Widget.h"

namespace vt {

// Each name is a string literal, so renaming a class does not change the name it is registered
// under; the two have to be kept in step by hand. A further platform type needs its header
// included above and a line here. FadesInWay goes through addPlain, unlike its neighbours.
void registerPlatformTypes(TypeRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
    registry.add<Animator>("Animator");
    registry.add<ParticleEffect>("ParticleEffect");
    registry.add<TrailEffect>("TrailEffect");
    registry.add<ShotLines>("ShotLines");
    registry.add<HitFlash>("HitFlash");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<RigidBody>("RigidBody");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<Camera>("Camera");
    registry.add<Light>("Light");
    registry.add<Mesh>("Mesh");
    registry.addPlain<FadesInWay>("FadesInWay");
    registry.add<Widget>("Widget");
    registry.add<Button>("Button");
    registry.add<Canvas>("Canvas");
    registry.add<Image>("Image");
    registry.add<Slider>("Slider");
    registry.add<Text>("Text");
    registry.add<ValueBar>("ValueBar");
}

}  // namespace vt
