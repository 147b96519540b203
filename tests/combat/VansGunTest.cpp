#include "combat/VansGun.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "storage/SaveSystem.h"
#include "tests/combat/CombatScene.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// The van with its gun: a small solid box of the van's body carrying VansGun, a muzzle ahead of
// the van looking along +z, the two trail objects the gun looks up by name, a muzzle flash and a
// hit effect.
struct GunRig : CombatScene {
    explicit GunRig(bool withPlayer = true) {
        Player& p = van();
        Scene::BuildScope scope(scene);
        gunObject = &point("Gun", {0, 0, 0.5f}, &p.object());
        box(*gunObject, {0.5f, 0.5f, 0.5f});
        muzzle = &point("Muzzle", {0, 0, 1.5f}, gunObject);
        flash = &effect("MuzzleFlash", gunObject);
        hit = &effect("HitEffect");
        left = &effect("VansBulletTrails1");
        right = &effect("VansBulletTrails2");
        gun = &gunObject->add<VansGun>();
        gun->vansGun1 = Ref<GameObject>(muzzle);
        gun->muzzleFlash = Ref<ParticleEffect>(flash);
        gun->hitEffect = Ref<ParticleEffect>(hit);
        gun->RedFlag = "RedFlag";
        gun->gunSoundfx = Ref<GameObject>(gunSound);
        if (withPlayer) gun->player = Ref<GameObject>(&p.object());
    }
    // A red flag standing where the gun is now.
    void dropFlag(const std::string& name) { volume(name, gunObject->transform().position(), {1, 1, 1}, "RedFlag"); }
    std::int64_t shots() const { return flash->emittedCount(); }
    void press() {
        std::string err;
        ASSERT_TRUE(TypeRegistry::call(*gun, "GetBulletsButton", {}, &err)) << err;
    }

    GameObject* gunObject = nullptr;
    GameObject* muzzle = nullptr;
    ParticleEffect* flash = nullptr;
    ParticleEffect* hit = nullptr;
    ParticleEffect* left = nullptr;
    ParticleEffect* right = nullptr;
    VansGun* gun = nullptr;
};

TEST(VansGun, ARedFlagOpensAFourSecondWindowThatASecondFlagDoesNotLengthen) {
    GunRig rig;
    rig.frames(1);
    EXPECT_EQ(rig.gun->timeLeft(), 4.0f);  // loaded at start

    rig.dropFlag("Flag1");
    rig.frames(1);
    EXPECT_TRUE(rig.gun->firing());
    EXPECT_FALSE(rig.exists("Flag1"));
    EXPECT_EQ(rig.vanPlayer()->RedPulse->playRequests(), 1);
    EXPECT_TRUE(rig.gunSound->activeSelf());
    EXPECT_EQ(rig.shots(), 0);  // the flag arrives after the step's hooks

    rig.frames(150);  // three seconds of shots
    rig.dropFlag("Flag2");
    rig.frames(1);
    EXPECT_EQ(rig.vanPlayer()->RedPulse->playRequests(), 2);
    EXPECT_FALSE(rig.exists("Flag2"));

    rig.frames(48);
    EXPECT_EQ(rig.shots(), 199);
    EXPECT_TRUE(rig.gun->firing());
    rig.frames(1);  // the last step still fires, then the window closes
    EXPECT_EQ(rig.shots(), 200);
    EXPECT_FALSE(rig.gun->firing());
    EXPECT_EQ(rig.gun->timeLeft(), 4.0f);
    EXPECT_FALSE(rig.gunSound->activeSelf());
    rig.frames(10);
    EXPECT_EQ(rig.shots(), 200);
    EXPECT_EQ(rig.hit->emittedCount(), 0);  // nothing in range ahead: the hit effect stays put
    EXPECT_EQ(rig.hit->transform().position(), Vec3());
}

TEST(VansGun, TheBulletsButtonOpensTheWindowWhateverThePurchaseDoes) {
    for (const float flags : {5.0f, 25.0f}) {
        SCOPED_TRACE(flags);
        GunRig rig;
        auto flag = rig.engine.createTemplate("BoughtFlag");
        flag->root().setTag("RedFlag");
        rig.box(flag->root(), {1, 1, 1}, true);
        rig.vanPlayer()->SpawnRedFlag = TemplateRef(flag);
        ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(3, flags)));
        rig.frames(1);

        rig.press();
        EXPECT_TRUE(rig.gun->firing());
        const bool bought = flags >= 20;
        EXPECT_EQ(rig.count("BoughtFlag"), bought ? 1 : 0);
        EXPECT_EQ(rig.gunSound->activeSelf(), bought);
        EXPECT_EQ(SaveSystem::LoadPlayer()->yellowFlag, bought ? flags - 20 : flags);

        // A bought flag spawns at the van, meets the gun and is collected, without lengthening
        // the window.
        rig.frames(1);
        EXPECT_EQ(rig.count("BoughtFlag"), 0);
        EXPECT_EQ(rig.vanPlayer()->RedPulse->playRequests(), bought ? 1 : 0);
        rig.frames(199);
        EXPECT_EQ(rig.shots(), 200);
        EXPECT_FALSE(rig.gun->firing());
    }
}

// A van destroyed during the frame is still found by name until the frame ends, but it buys
// nothing more: the button finds no van and the progress stays as it was.
TEST(VansGun, TheBulletsButtonBuysNothingThroughAVanBeingDestroyed) {
    GunRig rig;
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(3, 50)));
    rig.frames(1);
    LogCapture cap;
    rig.vanPlayer()->object().destroy();
    rig.press();
    EXPECT_TRUE(rig.gun->firing());
    EXPECT_EQ(SaveSystem::LoadPlayer()->yellowFlag, 50);
    EXPECT_EQ(cap.count(LogLevel::Warning,
                        "VansGun on 'Gun': the van for GetBullets is missing (no object \"Player\" with a Player); "
                        "skipping it"),
              1);
}

TEST(VansGun, TrailsPlayAndTheGunSoundGoesOffOnlyWithPlayerSet) {
    for (const bool withPlayer : {true, false}) {
        SCOPED_TRACE(withPlayer);
        GunRig rig(withPlayer);
        Tree2& target = rig.tree("Target", {0, 0, 12}, {2, 2, 2}, 1000);
        rig.gunSound->setActive(true);
        rig.frames(1);
        rig.press();
        rig.frames(10);
        // An effect that already plays continues: one play for the whole window.
        EXPECT_EQ(rig.left->playRequests(), withPlayer ? 1 : 0);
        EXPECT_EQ(rig.right->playRequests(), withPlayer ? 1 : 0);
        EXPECT_EQ(rig.left->isPlaying(), withPlayer);
        rig.frames(190);
        EXPECT_FALSE(rig.gun->firing());
        EXPECT_EQ(rig.left->stopRequests(), 1);
        EXPECT_EQ(rig.right->stopRequests(), 1);
        EXPECT_EQ(rig.gunSound->activeSelf(), !withPlayer);
        EXPECT_FLOAT_EQ(target.health, 1000 - 2 * 200);  // the shots land either way
    }
}

TEST(VansGun, ATreeBrokenByAShotStillStopsThatShotsSecondRay) {
    GunRig rig;
    Tree2& tree = rig.tree("Tree", {0, 0, 10});
    ZombieDeath& zombie = rig.zombie("Zombie", {0, 0, 20});
    Ref<GameObject> treeRef(&tree.object());
    bool checked = false;
    rig.frames(1);
    rig.press();
    rig.frameCheck([&] {
        if (checked) return;
        checked = true;
        EXPECT_LE(tree.health, 0.0f);
        EXPECT_EQ(rig.count("Debris"), 1);
        EXPECT_TRUE(tree.object().pendingDestroy());
        EXPECT_FLOAT_EQ(zombie.health, 200);
    });
    rig.frames(1);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(treeRef);
    // The hit effect showed at the tree's face, turned to its normal.
    expectNear(rig.hit->transform().position(), {0, 0, 9.5f}, 1e-3f);
    expectNear(rig.hit->transform().forward(), {0, 0, -1}, 1e-3f);
    EXPECT_EQ(rig.hit->emittedCount(), 1);

    // With the tree gone the zombie takes 2 a step.
    rig.frames(5);
    EXPECT_FLOAT_EQ(zombie.health, 190);
    expectNear(rig.hit->transform().position(), {0, 0, 19.5f}, 1e-3f);
    EXPECT_EQ(rig.hit->emittedCount(), 6);
}

TEST(VansGun, MissingReferencesAreWarnedAboutOnceAndTheWindowStillRuns) {
    CombatScene s;
    GameObject& o = s.point("Gun", {});
    s.floating(o);
    s.box(o, {1, 1, 1});
    VansGun& gun = o.add<VansGun>();
    LogCapture cap;
    s.frames(1);
    for (int window = 0; window < 2; ++window) {
        gun.GetBulletsButton();
        s.frames(200);
        EXPECT_FALSE(gun.firing());
    }
    const char* expected[] = {
        "VansGun on 'Gun': leftBulletTrail is not set (no object \"VansBulletTrails1\" with a particle effect); "
        "skipping it",
        "VansGun on 'Gun': rightBulletTrail is not set (no object \"VansBulletTrails2\" with a particle effect); "
        "skipping it",
        "VansGun on 'Gun': the van for GetBullets is missing (no object \"Player\" with a Player); skipping it",
        "VansGun on 'Gun': muzzleFlash is not set; skipping it",
        "VansGun on 'Gun': vansGun1 is not set; skipping it",
    };
    for (const char* w : expected) EXPECT_EQ(cap.count(LogLevel::Warning, w), 1) << w;
    EXPECT_EQ(cap.messages(LogLevel::Warning).size(), std::size(expected));
}

}  // namespace
}  // namespace vt
