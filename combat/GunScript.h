#pragma once
// A turret battery of sixteen guns on the object that carries its trigger volume. On every physics
// step that a collider tagged `Player` stays in the volume it fires one volley: each muzzle, in
// order, casts a hitscan ray along its own forward direction; a hit on the van damages it, a hit
// rigid body is pushed along the battery's own forward direction, a hit obstacle is damaged. The
// battery aims at nothing and keeps no state. What a player sees of it: each shot draws a tracer
// from its muzzle to where it ended and a flash at the muzzle, and what it hits flashes.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <array>
#include <string>

namespace vt {

class Collider;
class GameObject;
class ParticleEffect;
class ShotLines;

class GunScript : public Behaviour {
public:
    static constexpr int kMuzzles = 16;
    static constexpr float kPush = 50;

    float damage = 2;
    float range = 600;
    // The muzzles in firing order; scene files name them machineGun, machineGun2, ... machineGun16.
    std::array<Ref<GameObject>, kMuzzles> machineGun;
    std::string Player;               // tag of the van's colliders
    Ref<ShotLines> tracers;           // optional: a line per shot
    Ref<ParticleEffect> muzzleFlash;  // optional: a spark at each muzzle that fires

    void onTriggerStay(Collider& other) override;

    static void describe(TypeBuilder<GunScript>& t);

private:
    void Shoot();

    MissingReferenceWarning missing_;
};

}  // namespace vt
