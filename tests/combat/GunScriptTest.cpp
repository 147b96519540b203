/*
 * Checks a battery that answers each stay of a matching collider in its trigger volume with a
 * volley from sixteen muzzles. The rig lines the muzzles up with the van's side and installs a
 * frame hook that logs the van's health and pending force; the tests change tags, targets or
 * muzzles, run frames and compare against those logs. A ray that hits takes 2 health from the van
 * or a tree and pushes the body it meets with 50 along the battery's forward. Expected values are
 * therefore the number of rays reaching a target times 2 or 50.
 */
#include "combat/GunScript.h"
#include "platform/core/Log.h"
#include "platform/fx/HitFlash.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/fx/ShotLines.h"
#include "tests/combat/CombatScene.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// A battery facing +z whose volume holds the van at the origin, with sixteen muzzles in a 4 x 4
// grid 6 units to the van's left, all looking along +x at the van's side: the pushes (along the
// battery's +z) and the rays (along +x) differ.
struct BatteryRig : CombatScene {
    BatteryRig() {
        van({0, 0, 0});
        Scene::BuildScope scope(scene);
        battery = &point("Battery", {-3, 0, 0});
        // The volume spans x -8 to 2, y -3 to 3 and z -5 to 5, which holds the van and also a roof
        // added at y = 2.
        box(*battery, {10, 6, 10}, true);
        gun = &battery->add<GunScript>();
        gun->Player = kVanTag;
        for (int i = 0; i < GunScript::kMuzzles; ++i) {
            GameObject& m =
                point("Muzzle" + std::to_string(i + 1), {-3, lineY(i), lineZ(i)}, battery, Quat::euler(0, 90, 0));
            gun->machineGun[i] = Ref<GameObject>(&m);
        }
        // Adds one entry to both logs per frame, with zeros if the van is gone, so that an index
        // always means the same frame in each. The hook keeps a pointer to this rig, which must
        // stay where it was built.
        frameCheck([this] {
            healthAtFrame.push_back(vanPlayer() ? vanPlayer()->health.current : 0);
            vanPushAtFrame.push_back(vanPlayer() ? vanPlayer()->object().get<RigidBody>()->pendingForce() : Vec3());
        });
    }
    // The column i % 4 sets the height and the row i / 4 the depth: muzzle index 5 gets y = -0.12
    // and z = -0.25. The extremes, 0.36 and 0.75, lie within the van's half sizes of 0.5 and 1, so
    // all sixteen rays meet its side.
    static float lineY(int i) { return -0.36f + 0.24f * static_cast<float>(i % 4); }
    static float lineZ(int i) {
        const int row = i / 4;
        return -0.75f + 0.5f * static_cast<float>(row);
    }
    // Damage the van took in each of the last `n` frames.
    std::vector<float> damagePerFrame(int n) const {
        // Each value is the difference between two neighbouring entries, so at least n + 1 frames
        // must have been logged; with just n, the first k - 1 would wrap below zero.
        std::vector<float> out;
        for (std::size_t k = healthAtFrame.size() - n; k < healthAtFrame.size(); ++k)
            out.push_back(healthAtFrame[k - 1] - healthAtFrame[k]);
        return out;
    }

    GameObject* battery = nullptr;
    GunScript* gun = nullptr;
    std::vector<float> healthAtFrame;
    std::vector<Vec3> vanPushAtFrame;
};

TEST(GunScript, EachStayOfATaggedColliderFiresOneVolleyOfSixteenShots) {
    struct Case {
        const char* name;
        bool secondTaggedCollider;
        const char* gunTag;
        float damagePerStep;
    };
    const Case cases[] = {
        {"one tagged collider", false, "Van", 32},
        {"two tagged colliders", true, "Van", 64},
        {"another tag", false, "Truck", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatteryRig rig;
        rig.gun->Player = c.gunTag;
        if (c.secondTaggedCollider) {
            Scene::BuildScope scope(rig.scene);
            // The roof is higher than the top muzzle line at y = 0.36, so it doubles the volleys
            // without blocking a ray.
            GameObject& side = rig.point("Roof", {0, 2, 0}, &rig.vanPlayer()->object());
            side.setTag(CombatScene::kVanTag);
            rig.box(side, {0.5f, 0.5f, 0.5f});
        }
        rig.frames(4);
        for (float d : rig.damagePerFrame(3)) EXPECT_FLOAT_EQ(d, c.damagePerStep);
        // Each volley pushes once per ray that meets the van's body, along the battery's forward.
        const float pushes = c.damagePerStep / 2;
        expectNear(rig.vanPushAtFrame.back(), {0, 0, 50 * pushes}, 1e-3f);
    }
}

TEST(GunScript, EachShotDrawsATracerAndAMuzzleFlashAndTheVanFlashes) {
    BatteryRig rig;
    ShotLines* lines;
    ParticleEffect* flash;
    HitFlash* vanFlash;
    {
        Scene::BuildScope scope(rig.scene);
        lines = &rig.battery->add<ShotLines>();
        flash = &rig.point("Flash", {0, -10, 0}).add<ParticleEffect>();
        flash->playOnAwake = false;
        vanFlash = &rig.vanPlayer()->object().add<HitFlash>();
    }
    rig.gun->tracers = Ref<ShotLines>(*lines);
    rig.gun->muzzleFlash = Ref<ParticleEffect>(*flash);
    // Stops at the first frame that shows lines, because the counts below are for exactly one
    // volley; the limit of five keeps a battery that never fires from looping forever.
    for (int i = 0; i < 5 && lines->lines().empty(); ++i) rig.frames(1);  // up to the first volley
    ASSERT_EQ(lines->lines().size(), std::size_t(GunScript::kMuzzles));
    for (const ShotLines::Line& l : lines->lines()) {
        // The battery at x = -3 plus the local offset of -3 puts the muzzles at x = -6; the van's
        // side is half its width of 1 from the origin.
        EXPECT_NEAR(l.from.x, -6, 1e-4f) << "from the muzzle";
        EXPECT_NEAR(l.to.x, -0.5f, 1e-3f) << "to the van's side, where the shot ended";
    }
    EXPECT_EQ(flash->emittedCount(), GunScript::kMuzzles);
    EXPECT_GT(vanFlash->level(), 0);
    // The van has not left the volume, so this relies on the tag being compared again at each
    // stay.
    rig.gun->Player = "Nobody";  // the volleys stop: the tracers fade and the van's flash ends
    rig.frames(10);
    EXPECT_TRUE(lines->lines().empty());
    EXPECT_EQ(vanFlash->level(), 0);
    EXPECT_EQ(vanFlash->flashes(), GunScript::kMuzzles) << "one volley, every shot a hit";
}

TEST(GunScript, ATreeTakesItsMuzzlesShotAndLooseDebrisOnlyThePush) {
    BatteryRig rig;
    // A 0.1 cube between muzzle and van covers one line only, since neighbouring lines are 0.24
    // apart in height. The tree blocks the first muzzle and the debris the second.
    Tree2& tree = rig.tree("Tree", {-4, BatteryRig::lineY(0), BatteryRig::lineZ(0)}, {0.1f, 0.1f, 0.1f}, 100);
    GameObject& debris = rig.point("Debris", {-4, BatteryRig::lineY(1), BatteryRig::lineZ(1)});
    RigidBody* treeBody;
    RigidBody* debrisBody;
    {
        Scene::BuildScope scope(rig.scene);
        // At a mass of 1000 a push of 50 hardly moves these bodies, so they stay in their lines
        // for both frames.
        treeBody = &rig.floating(tree.object(), 1000);
        rig.box(debris, {0.1f, 0.1f, 0.1f});
        debrisBody = &rig.floating(debris, 1000);
    }
    Vec3 treePush, debrisPush;
    rig.frameCheck([&] {
        treePush = treeBody->pendingForce();
        debrisPush = debrisBody->pendingForce();
    });
    rig.frames(2);
    // Fourteen rays still reach the van, for 14 * 2 = 28 damage and a push of 14 * 50 = 700. The
    // tree loses 2 in each of two frames.
    EXPECT_FLOAT_EQ(rig.damagePerFrame(1)[0], 28);
    EXPECT_FLOAT_EQ(tree.health, 96);
    expectNear(treePush, {0, 0, 50}, 1e-3f);
    expectNear(debrisPush, {0, 0, 50}, 1e-3f);
    expectNear(rig.vanPushAtFrame.back(), {0, 0, 700}, 1e-3f);
}

TEST(GunScript, VolleysStopOnceTheVanLeavesTheVolume) {
    BatteryRig rig;
    rig.frames(3);
    rig.vanPlayer()->object().transform().setPosition({0, 0, 40});
    rig.frames(1);  // the exit
    rig.frames(5);
    for (float d : rig.damagePerFrame(5)) EXPECT_FLOAT_EQ(d, 0);
    EXPECT_EQ(rig.vanPushAtFrame.back(), Vec3());
    // Entry 2 is the last frame before the move, so this also shows that the exit frame did no
    // damage.
    EXPECT_FLOAT_EQ(rig.vanPlayer()->health.current, rig.healthAtFrame[2]);
}

TEST(GunScript, AMissingMuzzleIsSkippedWithOneWarning) {
    BatteryRig rig;
    rig.gun->machineGun[4].reset();
    LogCapture cap;
    rig.frames(5);
    // The other fifteen muzzles still fire, 15 * 2 = 30. The warning numbers muzzles from 1, so
    // index 4 is reported as machineGun5.
    for (float d : rig.damagePerFrame(4)) EXPECT_FLOAT_EQ(d, 30);
    EXPECT_EQ(cap.count(LogLevel::Warning, "GunScript on 'Battery': machineGun5 is not set; skipping it"), 1);
}

TEST(GunScript, ThreeShotsBreakingOneTreeInAStepLeaveThreeDebrisCopiesAndOneRemoval) {
    BatteryRig rig;
    // Muzzles 1, 2 and 3 turned toward one tree; each cast still meets it after the first broke it.
    for (int i = 0; i < 3; ++i) rig.gun->machineGun[i]->transform().setRotation(Quat::euler(0, 0, 0));
    // Spanning x -7 to -5 and y -1 to 1, the tree covers all three turned rays. Its default health
    // of 2 is used up by the first shot, and the next two each spawn debris again.
    Tree2& tree = rig.tree("Tree", {-6, 0, 3}, {2, 2, 0.5f});
    Ref<GameObject> treeRef(&tree.object());
    int debrisDuringFrame = -1;
    bool pendingDuringFrame = false;
    rig.frameCheck([&] {
        // Records the first frame only. The tree is removed at the end of that frame, so the
        // reference must not be used by a later call; -1 marks that nothing was recorded yet.
        if (debrisDuringFrame >= 0) return;
        debrisDuringFrame = rig.count("Debris");
        pendingDuringFrame = tree.object().pendingDestroy();
    });
    rig.frames(1);
    EXPECT_EQ(debrisDuringFrame, 3);
    EXPECT_TRUE(pendingDuringFrame);
    EXPECT_FALSE(treeRef);
    EXPECT_EQ(rig.count("Debris"), 3);
    // With the tree gone, further volleys have nothing to break and the count stays at three.
    rig.frames(2);
    EXPECT_EQ(rig.count("Debris"), 3);
}

}  // namespace
}  // namespace vt
