// Zombie health: hits from a gun stand-in on every physics step, the attack volume clearing what
// zero health set, and the behaviours that miss an animator.
#include "ZombieScene.h"

#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "zombies/ZombieAttackTrigger.h"
#include "zombies/ZombieDeath.h"
#include "zombies/ZombieTrigger.h"

#include <gtest/gtest.h>

#include <string>

namespace vt {
namespace {

// Hits its target with 2 damage on every physics step while it is firing, as the van's gun does.
class GunStandIn : public Behaviour {
public:
    Ref<ZombieDeath> target;
    bool firing = false;
    int hits = 0;
    void onStep() override {
        // Steps without firing or without a live target return early, so hits equals the number of
        // GetDamage calls made.
        if (!firing || !target) return;
        target->GetDamage(2);
        ++hits;
    }
};

// Damage and the attack volume both write the same Z_attacks parameter, and the last writer wins.
// The test counts on each 0.02 s frame being one physics step, so frame counts are hit counts.
TEST(ZombieHealth, ZAttacksOnTheHundredthHitOfTwoAndAgainOnEveryLaterHit) {
    ZombieScene s;
    GameObject& zombie = s.zombie("Zombie", "Zombie1", {0, 0, 0});
    ZombieDeath& death = zombie.add<ZombieDeath>();
    EXPECT_EQ(death.health, 200);
    // The box is a child of the zombie while the trigger behaviour sits on the zombie itself, so
    // the box's overlap events have to reach the parent.
    s.volume("AttackVolume", {0, 0, 0}, {6, 4, 6}, &zombie);
    zombie.add<ZombieAttackTrigger>().Player = "Van";
    // Starts 30 units off, well outside the box's half depth of 3, so until the van is moved only
    // damage can set the parameter.
    GameObject& van = s.floatingBody("Player", {0, 0, -30}, "Van");
    GunStandIn& gun = van.add<GunStandIn>();
    gun.target = Ref<ZombieDeath>(&death);
    gun.firing = true;

    // 99 hits of 2 leave 200 - 198 = 2, still above zero; the next one lands on exactly 0, which
    // already counts.
    s.frames(99);
    EXPECT_FLOAT_EQ(death.health, 2);
    EXPECT_FALSE(param(zombie, "Z_attacks"));
    s.frames(1);
    EXPECT_FLOAT_EQ(death.health, 0);
    EXPECT_TRUE(param(zombie, "Z_attacks"));

    // The van drives through the attack volume: leaving it clears the parameter, and the next hit
    // sets it again. Health keeps falling below zero.
    gun.firing = false;
    // x = 2 lies within the box's half width of 3. With the gun silent, no hit can set the
    // parameter again after the exit clears it.
    van.transform().setPosition({2, 0, 0});
    s.frames(2);
    van.transform().setPosition({0, 0, -30});
    s.frames(2);
    EXPECT_FALSE(param(zombie, "Z_attacks"));
    gun.firing = true;
    // The van is outside, so the parameter can only come from this hit, which takes health from 0
    // to -2. The four silent frames add no hits, hence 101.
    s.frames(1);
    EXPECT_TRUE(param(zombie, "Z_attacks"));
    EXPECT_FLOAT_EQ(death.health, -2);
    EXPECT_EQ(gun.hits, 101);
}

TEST(ZombieHealth, TakesDamageByNameWithAFloatAmount) {
    ZombieScene s;
    GameObject& zombie = s.zombie("Zombie", "Zombie1", {0, 0, 0});
    ZombieDeath& death = zombie.add<ZombieDeath>();
    death.health = 1.5f;
    // The first frame runs onStart, which fetches the animator that GetDamage writes to.
    s.frames(1);
    ASSERT_TRUE(TypeRegistry::call(death, "GetDamage", OpArg(0.5f)));
    EXPECT_FLOAT_EQ(death.health, 1);
    EXPECT_FALSE(param(zombie, "Z_attacks"));
    // 1 - 1.25 = -0.25 crosses zero, while the earlier 1.5 - 0.5 = 1 did not.
    ASSERT_TRUE(TypeRegistry::call(death, "GetDamage", OpArg(1.25f)));
    EXPECT_FLOAT_EQ(death.health, -0.25f);
    EXPECT_TRUE(param(zombie, "Z_attacks"));
}

// ---- behaviours whose zombie has no animator ----

TEST(ZombieHealth, WithoutAnAnimatorTheHitsStillCountAndOneWarningNamesTheZombie) {
    LogCapture log;
    ZombieScene s;
    GameObject& zombie = s.floatingBody("Walker", {0, 0, 0}, "Zombie1");
    ZombieDeath& death = zombie.add<ZombieDeath>();
    death.health = 4;
    s.frames(1);
    // From 4 the hits give 2, 0, -2, -4 and -6. Four of them look for the animator, yet only one
    // warning is logged.
    for (int i = 0; i < 5; ++i) death.GetDamage(2);
    EXPECT_FLOAT_EQ(death.health, -6);
    const auto warnings = log.messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("ZombieDeath on 'Walker': animator"), std::string::npos) << warnings[0];
}

TEST(ZombieAttackVolume, WithoutAnAnimatorWarnsOnceAndStillReports) {
    LogCapture log;
    ZombieScene s;
    GameObject& zombie = s.floatingBody("Walker", {0, 0, 0}, "Zombie1");
    s.volume("AttackVolume", {0, 0, 0}, {6, 4, 6}, &zombie);
    zombie.add<ZombieAttackTrigger>().Player = "Van";
    GameObject& van = s.floatingBody("Player", {0, 0, -30}, "Van");
    s.frames(1);
    van.transform().setPosition({2, 0, 0});
    // Three steps inside log the message three times; the exit logs none. The exit looks for the
    // animator too, without a second warning.
    s.frames(3);
    van.transform().setPosition({0, 0, -30});
    s.frames(1);
    const auto warnings = log.messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("ZombieAttackTrigger on 'Walker': animator"), std::string::npos) << warnings[0];
    EXPECT_EQ(log.count(LogLevel::Info, "Zombies are almost here"), 3);
}

TEST(ZombieAlertVolumes, ATaggedZombieWithoutAnAnimatorIsReportedAndTheOthersStillDriven) {
    LogCapture log;
    ZombieScene s;
    GameObject& first = s.zombie("Z1", "Zombie1", {30, 0, 0});
    // Z2 has a tag but no animator, and nothing carries Zombie3. Only the first case warns, so the
    // count stays at one.
    s.floatingBody("Z2", {40, 0, 0}, "Zombie2");
    GameObject& fourth = s.zombie("Z4", "Zombie4", {50, 0, 0});
    GameObject& walk = s.volume("Walk", {0, 0, 0}, {10, 10, 10});
    walk.add<ZombieTrigger>().Player = "Van";
    s.floatingBody("Player", {0, 0, 0}, "Van");
    s.frames(3);
    EXPECT_TRUE(param(first, "Z_walking"));
    EXPECT_TRUE(param(fourth, "Z_walking"));
    const auto warnings = log.messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("ZombieTrigger on 'Walk'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("'Z2' (tagged Zombie2)"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace vt
