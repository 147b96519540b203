/*
 * Turns a trigger callback into a volley: onTriggerStay filters by tag and Shoot works through the
 * muzzle array. The effects of one shot are applied before the next muzzle casts, so later rays
 * meet whatever the earlier ones did.
 */
#include "combat/GunScript.h"

#include "combat/HitFlashOn.h"
#include "combat/ImpactEffect.h"
#include "combat/Tree2.h"
#include "platform/fx/ShotLines.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/DamageReceiver.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void GunScript::onTriggerStay(Collider& other) {
    // Each matching call is a full volley with no cooldown: at the default damage of 2, sixteen
    // hits on one target add up to 32.
    if (tagMatches(other, Player)) Shoot();
}

void GunScript::Shoot() {
    PhysicsWorld* world = PhysicsWorld::of(scene());
    if (!world) return;
    const Vec3 push = transform().forward() * kPush;
    for (std::size_t i = 0; i < machineGun.size(); ++i) {
        const Ref<GameObject>& muzzle = machineGun[i];
        // An empty slot costs only its own shot; the warning names the slot and the remaining
        // muzzles still fire.
        if (!muzzle) {
            missing_.warnOnce(*this, indexedFieldName("machineGun", i));
            continue;
        }
        const Vec3 from = muzzle->transform().position(), along = muzzle->transform().forward();
        auto hit = world->raycast(from, along, range);
        if (ParticleEffect* flash = muzzleFlash.get()) showImpact(*flash, from, along, 1);
        // Drawn before the miss check, so a miss also leaves a tracer, ending at full range (600
        // units by default).
        if (ShotLines* lines = tracers.get()) lines->add(from, hit ? hit->point : from + along * range);
        if (!hit) continue;
        flashHit(*hit->object);
        // Three independent effects, in this order.
        DamageReceiver::hurt(*hit->object, DamageReceiver::Side::Van, damage, false, &object());
        if (hit->rigidBody) hit->rigidBody->addForce(push);
        if (auto* tree = hit->object->get<Tree2>()) tree->GetDamage(damage);
    }
}

void GunScript::describe(TypeBuilder<GunScript>& t) {
    t.field("damage", &GunScript::damage)
        .field("range", &GunScript::range)
        .field("machineGun", &GunScript::machineGun, FieldMeta::required("one of the battery's sixteen muzzles"))
        .field("Player", &GunScript::Player, FieldMeta::tag())
        .field("tracers", &GunScript::tracers)
        .field("muzzleFlash", &GunScript::muzzleFlash);
}

}  // namespace vt
