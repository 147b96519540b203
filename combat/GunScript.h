#pragma once
// A turret battery of sixteen guns on the object that carries its trigger volume. On every physics
// step that a collider tagged `Player` stays in the volume it fires one volley: each muzzle, in
// order, casts a hitscan ray along its own forward direction; a hit on the van damages it, a hit
// rigid body is pushed along the battery's own forward direction, a hit obstacle is damaged. The
// battery aims at nothing and keeps no state.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

#include <string>

namespace vt {

class Collider;
class GameObject;

class GunScript : public Behaviour {
public:
    static constexpr int kMuzzles = 16;
    static constexpr float kPush = 50;

    float damage = 2;
    float range = 600;
    Ref<GameObject> machineGun;
    Ref<GameObject> machineGun2;
    Ref<GameObject> machineGun3;
    Ref<GameObject> machineGun4;
    Ref<GameObject> machineGun5;
    Ref<GameObject> machineGun6;
    Ref<GameObject> machineGun7;
    Ref<GameObject> machineGun8;
    Ref<GameObject> machineGun9;
    Ref<GameObject> machineGun10;
    Ref<GameObject> machineGun11;
    Ref<GameObject> machineGun12;
    Ref<GameObject> machineGun13;
    Ref<GameObject> machineGun14;
    Ref<GameObject> machineGun15;
    Ref<GameObject> machineGun16;
    std::string Player;  // tag of the van's colliders

    void onTriggerStay(Collider& other) override;

    // The muzzle fields in firing order, with their names.
    struct Muzzle {
        const char* name;
        Ref<GameObject> GunScript::*field;
    };
    static const Muzzle (&muzzles())[kMuzzles];

    static void describe(TypeBuilder<GunScript>& t);

private:
    void Shoot();

    MissingReferenceWarning missing_;
};

}  // namespace vt
