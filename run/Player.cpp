#include "run/Player.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Countdown.h"
#include "platform/core/Culture.h"
#include "platform/core/Log.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "run/Hazard.h"
#include "run/HealthBarScript.h"
#include "run/Joybutton.h"
#include "run/Joybutton2.h"
#include "run/RunStats.h"
#include "storage/PreferenceKeys.h"
#include "storage/SaveSystem.h"

namespace vt {

namespace {
// Effects and sounds alike: started where the van is.
constexpr auto play = [](auto& effectOrSound) { effectOrSound.play(); };
constexpr float kBaseSpeed = 6;
constexpr float kSteeringPush = 1.5f;
constexpr float kBlueShieldAbove = 800;

constexpr int kFinishLevels = 1;
constexpr float kFinishFlags = 10;
constexpr float kGrantFlags = 10;
constexpr int kGrantLevels = 1;
constexpr float kRewardFlags = 50;
constexpr float kShieldPrice = 50;
constexpr float kShieldHealth = 600;
constexpr float kBlueFlagHealth = 600;
constexpr float kRedFlagPrice = 20;
constexpr float kBoosterSpeed = 80;
constexpr float kAltiControlPull = 0.2f;
constexpr float kAltiControl2Pull = 0.6f;
}  // namespace

// ---- start, frame and physics step ----

void Player::onStart() {
    PreferenceStore* prefs = engine().service<PreferenceStore>();
    if (prefs) LevelsPlayed = prefs->getInt(PreferenceKeys::GameLevel, 0);
    else missing_.warnOnce(*this, "the preference store", "is not available");
    _timer = TimeOut;

    rigidPlayer_ = Ref<RigidBody>(object().get<RigidBody>());
    if (!rigidPlayer_) missing_.warnOnce(*this, "rigidPlayer", "has no rigid body on the van's object");

    stats_ = Ref<RunStats>(RunStats::of(scene()));
    joybutton = Ref<Joybutton>(scene().findOfType<Joybutton>());
    joybutton2 = Ref<Joybutton2>(scene().findOfType<Joybutton2>());
    if (!joybutton) missing_.warnOnce(*this, "joybutton", "has no active Joybutton in the scene");
    if (!joybutton2) missing_.warnOnce(*this, "joybutton2", "has no active Joybutton2 in the scene");

    // The very first runs count themselves; later starts are counted by the level's own counter.
    if (LevelsPlayed <= 1) {
        ++LevelsPlayed;
        if (prefs) prefs->setInt(PreferenceKeys::GameLevel, LevelsPlayed);
    }

    // Without a record yet the van drives with what it holds; the first save creates the record.
    loadProgress();
    refreshFlagCount();

    health.refill();
    missing_.actOn(*this, healthBar, "healthBar", [this](HealthBarScript& bar) { bar.SetMaxHealth(health.maximum); });
}

void Player::onFrame() { readAxes(); }

void Player::onStep() {
    updateHealthBar();
    readAxes();
    const Vec3 direction(horizontal_, 0, 2);
    steer();
    if (TimerStart) countDownBoost(deltaTime());
    drive(direction);
    if (!TimerStart) speed = kBaseSpeed;
    if (health.depleted()) die();
    showShields();
}

void Player::readAxes() {
    Input* input = engine().service<Input>();
    if (!input) {
        missing_.warnOnce(*this, "the input service", "is not available");
        return;
    }
    horizontal_ = input->axis("Horizontal");
    vertical_ = input->axis("Vertical");
}

// Four rules in order, each seeing the latch as the rules before it left it. A missing button
// counts as one that is never held.
void Player::steer() {
    const bool left = joybutton && joybutton->Pressed;
    const bool right = joybutton2 && joybutton2->Pressed;
    if (!move && left) {
        move = true;
        pushSideways(-kSteeringPush);
    }
    if (move && !left) move = false;
    if (!move && right) {
        move = true;
        pushSideways(kSteeringPush);
    }
    if (move && !right) move = false;
}

// The push changes the velocity directly, whatever the van's mass.
void Player::pushSideways(float dx) {
    if (RigidBody* b = body()) b->setVelocity(b->velocity() + Vec3(dx, 0, 0));
}

// A second booster during a boost adds speed but does not restart the countdown. The countdown
// ends like the other timed windows, so summed float steps cannot add a step to the boost.
void Player::countDownBoost(float step) {
    _timer -= step;
    if (!countdownOver(_timer)) return;
    _timer = TimeOut;
    if (speed < kBaseSpeed) speed = kBaseSpeed;
    TimerStart = false;
}

void Player::drive(Vec3 direction) {
    if (RigidBody* b = body()) b->addForce(direction * speed);
}

// Health at or below zero: the wreck is always left behind, whatever bDestroySelf says.
void Player::die() {
    if (RunStats* stats = stats_.get()) stats->shotDown();
    missing_.setActive(*this, PlayerDeathEffect, "PlayerDeathEffect", true);
    missing_.setActive(*this, BlueButton, "BlueButton", false);
    missing_.setActive(*this, RedButton, "RedButton", false);
    spawnHere(ragPlayer, "ragPlayer");
    missing_.actOn(*this, VanTag, "VanTag", &GameObject::destroy);
    object().destroy();
}

void Player::showShields() {
    missing_.setActive(*this, blueShield, "blueShield", health.current > kBlueShieldAbove);
    missing_.setActive(*this, redShield, "redShield", redShieldForce > 0);
}

void Player::receiveDamageFrom(float amount, const GameObject& source) {
    if (RunStats* stats = stats_.get()) stats->hurtBy(Hazard::nameOf(source));
    TakeDamage(amount);
}

void Player::TakeDamage(float damage) {
    health.take(damage);
    updateHealthBar();
}

void Player::updateHealthBar() {
    missing_.actOn(*this, healthBar, "healthBar", [this](HealthBarScript& bar) { bar.SetHealth(health.current); });
}

// ---- what the van meets on the road ----

// Each check is independent: an object matching one is still tested against the next.
void Player::onTriggerEnter(Collider& other) {
    if (tagMatches(other, strTag[4])) reachFinish();
    if (tagMatches(other, SpeedBooster)) takeBooster();
    if (tagMatches(other, BlueFlag)) takeBlueFlag(other);
    if (tagMatches(other, YellowFlag)) takeYellowFlag(other);
}

// The zones pull the van down by a fixed change of vertical speed per step, whatever its mass.
void Player::onTriggerStay(Collider& other) {
    if (tagMatches(other, AltiControl))
        if (RigidBody* b = body()) b->setVelocity(b->velocity() - Vec3(0, kAltiControlPull, 0));
    if (tagMatches(other, AltiControl2))
        if (RigidBody* b = body()) b->setVelocity(b->velocity() - Vec3(0, kAltiControl2Pull, 0));
}

void Player::onContactBegin(Collider& other) {
    for (const std::string* deadly : {&strTag[0], &strTag[1], &strTag[2], &strTag[3]})
        if (tagMatches(other, *deadly)) crash(other);
}

// The progress is saved before the van goes; the count display keeps the old value, and the
// finish checkpoint records the next level and shows the result.
void Player::reachFinish() {
    if (RunStats* stats = stats_.get()) stats->finished();
    Level += kFinishLevels;
    wallet.add(kFinishFlags);
    missing_.actOn(*this, YellowFlagEffect, "YellowFlagEffect", play);
    saveProgress();
    missing_.setActive(*this, BlueButton, "BlueButton", false);
    missing_.setActive(*this, RedButton, "RedButton", false);
    missing_.setActive(*this, Victoryfx, "Victoryfx", true);
    missing_.setActive(*this, blueShield, "blueShield", false);
    if (bDestroySelf) spawnHere(ragPlayerW, "ragPlayerW");
    object().destroy();
}

void Player::takeBooster() {
    if (!TimerStart) TimerStart = true;
    speed += kBoosterSpeed;
}

// Not saved; the bar shows the new health at the next physics step.
void Player::takeBlueFlag(Collider& flag) {
    health.add(kBlueFlagHealth);
    missing_.actOn(*this, BluePulse, "BluePulse", play);
    missing_.actOn(*this, BlueFlagEffect, "BlueFlagEffect", play);
    flag.object().destroy();
}

void Player::takeYellowFlag(Collider& flag) {
    if (RunStats* stats = stats_.get()) stats->flagTaken();
    wallet.add(1);
    refreshFlagCount();
    missing_.actOn(*this, YellowPulse, "YellowPulse", play);
    missing_.actOn(*this, YellowFlagEffect, "YellowFlagEffect", play);
    saveProgress();
    flag.object().destroy();
}

// Unlike death at zero health, the buttons go before the effect, and the wreck only when asked.
void Player::crash(const Collider& other) {
    if (RunStats* stats = stats_.get()) stats->crashedInto(Hazard::nameOf(other.object()));
    missing_.setActive(*this, BlueButton, "BlueButton", false);
    missing_.setActive(*this, RedButton, "RedButton", false);
    missing_.setActive(*this, PlayerDeathEffect, "PlayerDeathEffect", true);
    if (bDestroySelf) spawnHere(ragPlayer, "ragPlayer");
    missing_.actOn(*this, VanTag, "VanTag", &GameObject::destroy);
    object().destroy();
}

// ---- the currency ----

void Player::GetShield() {
    if (!loadProgress()) return;
    if (!wallet.pay(kShieldPrice)) return;
    health.add(kShieldHealth);
    missing_.actOn(*this, BlueFlagEffect, "BlueFlagEffect", play);
    refreshFlagCount();
    updateHealthBar();
    saveProgress();
}

void Player::GetBullets() {
    if (!loadProgress()) return;
    if (!wallet.pay(kRedFlagPrice)) return;
    spawnHere(SpawnRedFlag, "SpawnRedFlag");
    missing_.actOn(*this, RedFlagEffect, "RedFlagEffect", play);
    missing_.setActive(*this, gunSoundfx, "gunSoundfx", true);
    refreshFlagCount();
    saveProgress();
}

void Player::GetReward() {
    if (!loadProgress()) return;
    wallet.add(kRewardFlags);
    saveProgress();
}

// The claim time is stored after this returns true, so the flags must be on the disk by then: a
// kill between the two would otherwise keep the claim and lose the flags.
bool Player::payReward() {
    if (!loadProgress()) return false;
    wallet.add(kRewardFlags);
    return SaveSystem::SavePlayerOnDisk(PlayerData(Level, wallet.yellowFlags));
}

// Takes the values in memory as they are: no load first.
void Player::GetSavePlayer() {
    Level += kGrantLevels;
    wallet.add(kGrantFlags);
    saveProgress();
}

void Player::RedFlagPulseTrigger() {
    missing_.actOn(*this, RedPulse, "RedPulse", play);
    missing_.actOn(*this, RedFlagEffect, "RedFlagEffect", play);
    missing_.setActive(*this, gunSoundfx, "gunSoundfx", true);
}

void Player::LoadPlayer() { loadProgress(); }

void Player::SavePlayer() { saveProgress(); }

bool Player::loadProgress() {
    const auto record = SaveSystem::LoadPlayer();
    if (!record) return false;
    Level = record->Level;
    wallet.yellowFlags = record->yellowFlag;
    return true;
}

bool Player::saveProgress() { return SaveSystem::SavePlayer(PlayerData(Level, wallet.yellowFlags)); }

void Player::refreshFlagCount() {
    if (!currentYellowFlags) {
        missing_.warnOnce(*this, "currentYellowFlags");
        return;
    }
    Text* label = currentYellowFlags->get<Text>();
    if (!label) {
        missing_.warnOnce(*this, "currentYellowFlags", "has no Text widget");
        return;
    }
    label->text = Culture::current().formatFloat(wallet.yellowFlags);
}

// ---- small steps that skip an unset reference ----

RigidBody* Player::body() {
    RigidBody* b = rigidPlayer_.get();
    if (!b) missing_.warnOnce(*this, "rigidPlayer");
    return b;
}

void Player::spawnHere(const TemplateRef& tpl, const char* field) {
    if (!tpl) {
        missing_.warnOnce(*this, field);
        return;
    }
    scene().spawn(tpl, transform().position());
}

Player* Player::findVan(const Scene& scene) {
    GameObject* van = scene.find("Player");
    if (!van || van->pendingDestroy()) return nullptr;
    return van->get<Player>();
}

// ---- registration: every public field, by the names scene files use ----

void Player::describe(TypeBuilder<Player>& t) {
    t.field("LevelsPlayed", &Player::LevelsPlayed)
        .field("Level", &Player::Level)
        .field("yellowFlag", &Player::wallet, &Wallet::yellowFlags)
        .field("maxHealth", &Player::health, &Health::maximum)
        .field("currentHealth", &Player::health, &Health::current)
        .field("redShieldForce", &Player::redShieldForce)
        .field("healthBar", &Player::healthBar, FieldMeta::required("the health bar that shows the van's health"))
        .field("currentYellowFlags", &Player::currentYellowFlags,
               FieldMeta::required("the label that shows the yellow-flag count"))
        .field("blueShield", &Player::blueShield)
        .field("redShield", &Player::redShield)
        .field("VanTag", &Player::VanTag)
        .field("SpawnRedFlag", &Player::SpawnRedFlag)
        .field("strTag", &Player::strTag, FieldMeta::tag())
        .field("SpeedBooster", &Player::SpeedBooster, FieldMeta::tag())
        .field("BlueFlag", &Player::BlueFlag, FieldMeta::tag())
        .field("YellowFlag", &Player::YellowFlag, FieldMeta::tag())
        .field("RedFlag", &Player::RedFlag, FieldMeta::tag())
        .field("AltiControl", &Player::AltiControl, FieldMeta::tag())
        .field("AltiControl2", &Player::AltiControl2, FieldMeta::tag())
        .field("ragPlayer", &Player::ragPlayer,
               FieldMeta::required("the wreck left where the van dies, which the camera follows"))
        .field("ragPlayerW", &Player::ragPlayerW,
               FieldMeta::requiredWhen("bDestroySelf", "the replacement left at the finish"))
        .field("Bullet", &Player::Bullet)
        .field("bDestroySelf", &Player::bDestroySelf)
        .field("TimeOut", &Player::TimeOut)
        .field("speed", &Player::speed)
        .field("RedPulse", &Player::RedPulse)
        .field("BluePulse", &Player::BluePulse)
        .field("YellowPulse", &Player::YellowPulse)
        .field("RedFlagEffect", &Player::RedFlagEffect)
        .field("BlueFlagEffect", &Player::BlueFlagEffect)
        .field("YellowFlagEffect", &Player::YellowFlagEffect)
        .field("PlayerDeathEffect", &Player::PlayerDeathEffect)
        .field("gunSoundfx", &Player::gunSoundfx)
        .field("Victoryfx", &Player::Victoryfx)
        .field("BlueButton", &Player::BlueButton)
        .field("RedButton", &Player::RedButton)
        .op("TakeDamage", &Player::TakeDamage)
        .op("LoadPlayer", &Player::LoadPlayer)
        .op("SavePlayer", &Player::SavePlayer)
        .op("GetShield", &Player::GetShield)
        .op("GetBullets", &Player::GetBullets)
        .op("GetReward", &Player::GetReward)
        .op("GetSavePlayer", &Player::GetSavePlayer)
        .op("RedFlagPulseTrigger", &Player::RedFlagPulseTrigger);
}

}  // namespace vt
