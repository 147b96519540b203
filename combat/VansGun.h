#pragma once
// The van's guns. A firing window opens when a red flag's collider enters the gun's trigger volume
// or the bullets button is pressed; while it is open the gun fires once every physics step (a
// muzzle flash, the two bullet trails, a hitscan ray from the muzzle that damages obstacles and
// zombies) and counts the window down. Windows do not stack: a flag or a press while firing
// replays the pickup or purchase but the running countdown still ends the window, and the step on
// which it runs out fires before the window closes. The van is the scene object named "Player".
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class Collider;
class GameObject;
class ParticleEffect;
class Player;

class VansGun : public Behaviour {
public:
    Ref<ParticleEffect> leftBulletTrail;   // looked up at start: the effect on "VansBulletTrails1"
    Ref<ParticleEffect> rightBulletTrail;  // looked up at start: the effect on "VansBulletTrails2"
    Ref<ParticleEffect> muzzleFlash;
    Ref<ParticleEffect> hitEffect;
    float damage = 2;
    float range = 600;

private:
    bool bTimerStart = false;
    float b_timer = 0;

public:
    float bTimeOut = 4;
    Ref<GameObject> vansGun1;  // the muzzle
    std::string RedFlag;
    Ref<GameObject> gunSoundfx;
    Ref<GameObject> player;  // the trails play, and the gun sound goes off, only while this exists

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onStep() override;

    // Bound to the bullets button: opens a window and asks the van to buy a red flag.
    void GetBulletsButton();
    // One shot; the step hook fires one per step while the window is open.
    void Shoot();

    // Read-only views of the window, for reports and tests.
    bool firing() const { return bTimerStart; }
    float timeLeft() const { return b_timer; }

    static void describe(TypeBuilder<VansGun>& t);

private:
    Player* van(const char* what);
    void lookUpTrail(Ref<ParticleEffect>& field, const char* field_name, const char* objectName);
    void playTrail(Ref<ParticleEffect>& trail, const char* field);
    void stopTrail(Ref<ParticleEffect>& trail, const char* field);
    void closeWindow();

    MissingReferenceWarning missing_;
};

}  // namespace vt
