#pragma once
// The van: the scene object named "Player". It drives forward on its own under a constant force,
// is pushed sideways by the two steering buttons, carries the health and the yellow-flag
// currency, and reacts to what it meets on the road (deadly obstacles, the finish, boosters,
// flags and altitude zones). The progress file is the authority for the currency: every change
// is saved at once, and purchases and the reward reload the count first.
#include "platform/core/Vec3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/DamageReceiver.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeBuilderFwd.h"
#include "run/Health.h"
#include "run/Wallet.h"

#include <array>
#include <string>

namespace vt {

class AudioSource;
class Collider;
class GameObject;
class HealthBarScript;
class Joybutton;
class Joybutton2;
class ParticleEffect;
class RigidBody;
class RunStats;

class Player : public Behaviour, public DamageReceiver {
public:
    // ---- what scene files set (names and defaults of the game's data) ----
    int LevelsPlayed = 0;
    int Level = 0;
    Wallet wallet;  // "yellowFlag"
    Ref<GameObject> currentYellowFlags;
    Health health;  // "maxHealth", "currentHealth"
    float redShieldForce = 0;
    Ref<HealthBarScript> healthBar;
    Ref<GameObject> blueShield;
    Ref<GameObject> redShield;
    Ref<GameObject> VanTag;
    TemplateRef SpawnRedFlag;
    // Tags of the deadly obstacles (the first four) and of the finish (the last); scene files
    // name them strTag, strTag2, ... strTag5.
    std::array<std::string, 5> strTag;
    std::string SpeedBooster;
    std::string BlueFlag;
    std::string YellowFlag;
    std::string RedFlag;
    std::string AltiControl;
    std::string AltiControl2;
    TemplateRef ragPlayer;
    TemplateRef ragPlayerW;
    TemplateRef Bullet;
    bool bDestroySelf = false;
    float TimeOut = 5;
    float speed = 6;
    Ref<ParticleEffect> RedPulse;
    Ref<ParticleEffect> BluePulse;
    Ref<ParticleEffect> YellowPulse;
    Ref<AudioSource> RedFlagEffect;
    Ref<AudioSource> BlueFlagEffect;
    Ref<AudioSource> YellowFlagEffect;
    Ref<GameObject> PlayerDeathEffect;
    Ref<GameObject> gunSoundfx;
    Ref<GameObject> Victoryfx;
    Ref<GameObject> BlueButton;
    Ref<GameObject> RedButton;

    // Damage from turrets and drones; no bound and no death check here (the next step checks).
    void TakeDamage(float damage);
    // Turret and drone shots, as a damage receiver on the van's side.
    Side damageSide() const override { return Side::Van; }
    void receiveDamage(float amount) override { TakeDamage(amount); }
    // A shot from a battery or a drone: the run's record learns what hurt the van.
    void receiveDamageFrom(float amount, const GameObject& source) override;
    // The progress record: load copies Level and yellowFlag in, save writes them out.
    void LoadPlayer();
    void SavePlayer();
    // Buy a shield (50 flags, +600 health) and a red flag (20 flags).
    void GetShield();
    void GetBullets();
    // The reward (+50 flags on the stored count) and the first-run grant (+1 level, +10 flags).
    void GetReward();
    // GetReward for callers that record the claim: returns once the record is on the disk; false
    // when there was no record to add to or the save failed.
    bool payReward();
    void GetSavePlayer();
    void RedFlagPulseTrigger();

    void onStart() override;
    void onFrame() override;
    void onStep() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onContactBegin(Collider& other) override;

    // The live van of a scene (the object named "Player"), or null once it died or finished.
    static Player* findVan(const Scene& scene);

    // Read-only views of the inner state, for reports and tests.
    float horizontalAxis() const { return horizontal_; }
    float verticalAxis() const { return vertical_; }
    RigidBody* rigidBody() const { return rigidPlayer_.get(); }
    bool boostRunning() const { return TimerStart; }
    float boostTimeLeft() const { return _timer; }
    bool steeringLatched() const { return move; }
    Joybutton* leftButton() const { return joybutton.get(); }
    Joybutton2* rightButton() const { return joybutton2.get(); }

    static void describe(TypeBuilder<Player>& t);

private:
    // Loads the progress record; false (and nothing changed) when there is none.
    bool loadProgress();
    bool saveProgress();
    void readAxes();
    void steer();
    void pushSideways(float dx);
    void countDownBoost(float step);
    void drive(Vec3 direction);
    void die();
    void showShields();
    void reachFinish();
    void takeBooster();
    void takeBlueFlag(Collider& flag);
    void takeYellowFlag(Collider& flag);
    void crash(const Collider& other);
    void refreshFlagCount();
    void updateHealthBar();

    // Small steps that skip (with one warning) when their reference is unset.
    RigidBody* body();
    void spawnHere(const TemplateRef& tpl, const char* field);

    // Runtime state, never set from a scene file.
    bool TimerStart = false;
    float _timer = 0;
    Ref<Joybutton> joybutton;
    Ref<Joybutton2> joybutton2;
    bool move = false;
    float horizontal_ = 0;
    float vertical_ = 0;
    Ref<RigidBody> rigidPlayer_;  // the van's own body, found at start
    Ref<RunStats> stats_;         // the run's record, when the level keeps one
    MissingReferenceWarning missing_;
};

}  // namespace vt
