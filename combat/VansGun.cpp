/*
 * Runs the gun as a small state machine over bTimerStart and b_timer. A red flag or the button
 * sets bTimerStart, onStep then fires and counts down, and closeWindow resets both for the next
 * window. onStart must run first, because it fills the timer and finds the trails. Missing
 * references are reported through missing_ and mostly cost only the effect that needed them.
 */
#include "combat/VansGun.h"

#include "combat/HitFlashOn.h"
#include "platform/scene/TypeRegistry.h"

#include "combat/ImpactEffect.h"
#include "combat/Tree2.h"
#include "platform/core/Countdown.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/DamageReceiver.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "run/Player.h"

namespace vt {

void VansGun::onStart() {
    // The field starts at 0, so without this the first window would run out on its first step.
    b_timer = bTimeOut;
    lookUpTrail(leftBulletTrail, "leftBulletTrail", "VansBulletTrails1");
    lookUpTrail(rightBulletTrail, "rightBulletTrail", "VansBulletTrails2");
}

// The scene's object of that name gives the effect; without one the field keeps what the scene set.
void VansGun::lookUpTrail(Ref<ParticleEffect>& field, const char* fieldName, const char* objectName) {
    if (GameObject* o = scene().find(objectName))
        if (auto* effect = o->get<ParticleEffect>()) {
            field = Ref<ParticleEffect>(effect);
            return;
        }
    // Reached when the named object is absent or carries no effect itself; it warns only if the
    // scene left the field empty as well.
    if (!field)
        missing_.warnOnce(*this, fieldName,
                          std::string("is not set (no object \"") + objectName + "\" with a particle effect)");
}

// Returns null after a warning, so callers skip just their request to the van. The text in what
// keeps the warnings of the two callers apart.
Player* VansGun::van(const char* what) {
    if (Player* p = Player::findVan(scene())) return p;
    missing_.warnOnce(*this, std::string("the van for ") + what, "is missing (no object \"Player\" with a Player)");
    return nullptr;
}

void VansGun::onTriggerEnter(Collider& other) {
    if (!tagMatches(other, RedFlag)) return;
    // Set before the van is looked up, so the window opens even when no van is found. b_timer is
    // left alone, which is why a second flag adds no time.
    bTimerStart = true;
    if (Player* p = van("RedFlagPulseTrigger")) p->RedFlagPulseTrigger();
    other.object().destroy();
}

void VansGun::GetBulletsButton() {
    bTimerStart = true;
    if (Player* p = van("GetBullets")) p->GetBullets();
}

void VansGun::onStep() {
    if (!bTimerStart) return;
    const bool playerPresent = static_cast<bool>(player);
    if (playerPresent) {
        playTrail(leftBulletTrail, "leftBulletTrail");
        playTrail(rightBulletTrail, "rightBulletTrail");
    }
    // Firing comes before the countdown, so the step that ends the window still shoots. With
    // bTimeOut 4 and steps of 0.02 seconds, a window gives about 200 shots.
    Shoot();
    b_timer -= deltaTime();
    if (!countdownOver(b_timer)) return;
    closeWindow();
}

void VansGun::closeWindow() {
    // Refilled on closing because opening never touches it; otherwise the next window would start
    // from the spent value and end after one step.
    b_timer = bTimeOut;
    bTimerStart = false;
    stopTrail(leftBulletTrail, "leftBulletTrail");
    stopTrail(rightBulletTrail, "rightBulletTrail");
    if (player) {
        if (gunSoundfx) gunSoundfx->setActive(false);
        else missing_.warnOnce(*this, "gunSoundfx");
    }
}

// A trail that already plays continues: restarting it every step would reset its emission.
void VansGun::playTrail(Ref<ParticleEffect>& trail, const char* field) {
    if (!trail) return missing_.warnOnce(*this, field);
    if (!trail->isPlaying()) trail->play();
}

void VansGun::stopTrail(Ref<ParticleEffect>& trail, const char* field) {
    if (!trail) return missing_.warnOnce(*this, field);
    trail->stop();
}

void VansGun::Shoot() {
    // Emitted before the muzzle is checked, so the flash shows even when vansGun1 is unset and no
    // ray is cast.
    if (muzzleFlash) muzzleFlash->emit(1);
    else missing_.warnOnce(*this, "muzzleFlash");

    if (!vansGun1) return missing_.warnOnce(*this, "vansGun1");
    PhysicsWorld* world = PhysicsWorld::of(scene());
    if (!world) return;
    const Vec3 origin = vansGun1->transform().position();
    const Vec3 direction = vansGun1->transform().forward();

    // The first ray serves the impact effect, obstacle damage and hit flash; a miss skips all
    // three.
    if (auto hit = world->raycast(origin, direction, range)) {
        if (hitEffect) showImpact(*hitEffect, hit->point, hit->normal, 1);
        else missing_.warnOnce(*this, "hitEffect");
        if (auto* tree = hit->object->get<Tree2>()) tree->GetDamage(damage);
        flashHit(*hit->object);
    }
    // The same ray again, after the obstacle's damage: a tree broken just now still stands in the
    // way until the end of the frame.
    if (auto hit = world->raycast(origin, direction, range))
        DamageReceiver::hurt(*hit->object, DamageReceiver::Side::Enemy, damage);
}

void VansGun::describe(TypeBuilder<VansGun>& t) {
    t.field("leftBulletTrail", &VansGun::leftBulletTrail)
        .field("rightBulletTrail", &VansGun::rightBulletTrail)
        .field("muzzleFlash", &VansGun::muzzleFlash)
        .field("hitEffect", &VansGun::hitEffect)
        .field("damage", &VansGun::damage)
        .field("range", &VansGun::range)
        .field("bTimeOut", &VansGun::bTimeOut)
        .field("vansGun1", &VansGun::vansGun1, FieldMeta::required("the muzzle every shot starts from"))
        .field("RedFlag", &VansGun::RedFlag, FieldMeta::tag())
        .field("gunSoundfx", &VansGun::gunSoundfx)
        .field("player", &VansGun::player, FieldMeta::required("the van, without which the bullet trails never play"))
        .op("GetBulletsButton", &VansGun::GetBulletsButton)
        .op("Shoot", &VansGun::Shoot);
}

}  // namespace vt
