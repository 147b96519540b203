/*
 * Fires one complete shot per StartFiring call: effects first, then the ray, then the damage. The
 * ray and hit of the latest cast are kept for readers. Missing effects only cost a warning and the
 * shot goes on, but without a muzzle object nothing is cast.
 */
#include "combat/DroneWeapon.h"

#include "combat/HitFlashOn.h"
#include "platform/scene/TypeRegistry.h"

#include "combat/ImpactEffect.h"
#include "combat/Tree2.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/fx/TrailEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/DamageReceiver.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace vt {

void DroneWeapon::StartFiring() {
    isFiring = true;
    if (muzzleFlash) muzzleFlash->emit(1);
    else missing_.warnOnce(*this, "muzzleFlash");

    // Returning here leaves the ray and hit of the previous shot in place, though the flag is set
    // and the muzzle has already flashed.
    if (!raycastOrigin) return missing_.warnOnce(*this, "raycastOrigin");
    ray = {raycastOrigin->transform().position(), raycastOrigin->transform().forward()};

    GameObject* tracer = nullptr;
    if (trailEffect) {
        tracer = scene().spawn(trailEffect, ray.origin);
        // The first trail point is set at the muzzle before the tracer moves, which gives the line
        // its start.
        if (auto* trail = tracer->getInChildren<TrailEffect>()) trail->addPosition(ray.origin);
        else missing_.warnOnce(*this, "trailEffect", "has no trail effect");
    } else {
        missing_.warnOnce(*this, "trailEffect");
    }

    PhysicsWorld* world = PhysicsWorld::of(scene());
    // A scene without a physics world counts as a miss.
    auto found = world ? world->raycast(ray.origin, ray.direction) : std::nullopt;
    if (!found) {
        hit.reset();
        return;  // the tracer stays at the muzzle
    }
    hit = DroneHit{found->point, found->normal, Ref<Collider>(found->collider)};

    if (hitEffect) showImpact(*hitEffect, found->point, found->normal, kImpactParticles);
    else missing_.warnOnce(*this, "hitEffect");
    if (tracer) tracer->transform().setPosition(found->point);
    // Tree2 is looked up on the struck object alone, and it takes the same damage amount that is
    // passed to the receiver below.
    if (auto* tree = found->object->get<Tree2>()) tree->GetDamage(damage);
    DamageReceiver::hurt(*found->object, DamageReceiver::Side::Van, damage, true, &object());
    flashHit(*found->object);
}

// Changes the flag only; a later StartFiring call still shoots and sets it again.
void DroneWeapon::StopFiring() { isFiring = false; }

void DroneWeapon::describe(TypeBuilder<DroneWeapon>& t) {
    t.field("damage", &DroneWeapon::damage)
        .field("isFiring", &DroneWeapon::isFiring)
        .field("muzzleFlash", &DroneWeapon::muzzleFlash)
        .field("hitEffect", &DroneWeapon::hitEffect)
        .field("raycastOrigin", &DroneWeapon::raycastOrigin, FieldMeta::required("the muzzle every shot starts from"))
        .field("trailEffect", &DroneWeapon::trailEffect, FieldMeta::required("the tracer spawned with every shot"))
        .op("StartFiring", &DroneWeapon::StartFiring)
        .op("StopFiring", &DroneWeapon::StopFiring);
}

}  // namespace vt
